#pragma once

#include <cstddef>
#include <string_view>

namespace pebble {

// Splits a file's text into lines. A line ends at CR LF or at a bare LF
// (files edited on Linux); a last line without an ending counts as a line,
// and text that ends with a line ending has no empty line after it.
class TextLines {
public:
    explicit TextLines(std::string_view text)
        : text_(text)
    {
    }

    bool AtEnd() const { return next_ == text_.size(); }

    // Where the next line starts in the text.
    std::size_t Offset() const { return next_; }

    // The next line without its ending. Only when not AtEnd().
    std::string_view Next()
    {
        const std::size_t start = next_;
        const std::size_t feed = text_.find('\n', start);
        std::size_t end = feed == std::string_view::npos ? text_.size() : feed;
        next_ = feed == std::string_view::npos ? text_.size() : feed + 1;
        if (feed != std::string_view::npos && end > start && text_[end - 1] == '\r')
            --end;
        return text_.substr(start, end - start);
    }

private:
    std::string_view text_;
    std::size_t next_ = 0;
};

} // namespace pebble
