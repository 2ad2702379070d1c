// The least a day's agenda can cost as a program of its own: read the
// appointments file whole, split its lines, read each line's start date and
// print the asked day's lines in start order.
//
// Usage: agenda_floor FILE DD/MM/YYYY
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int Number(std::string_view digits)
{
    int value = 0;
    for (const char digit : digits)
        value = 10 * value + (digit - '0');
    return value;
}

struct Day {
    int day;
    int month;
    int year;
    bool operator==(const Day&) const = default;
};

// "dd/mm/yyyy" at the start of the text.
Day ReadDay(std::string_view text)
{
    return { Number(text.substr(0, 2)), Number(text.substr(3, 2)), Number(text.substr(6, 4)) };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int fd = open(argv[1], O_RDONLY);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0)
        return 1;
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    for (std::size_t filled = 0; filled < bytes.size();) {
        const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got <= 0)
            return 1;
        filled += static_cast<std::size_t>(got);
    }
    close(fd);

    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(std::string_view(bytes).substr(start, end - start));
        start = end + 1;
    }

    const Day asked = ReadDay(argv[2]);
    std::vector<std::string_view> dayLines;
    for (const std::string_view line : lines) {
        if (line.size() > 16 && ReadDay(line.substr(6)) == asked)
            dayLines.push_back(line);
    }
    std::stable_sort(dayLines.begin(), dayLines.end(),
        [](std::string_view a, std::string_view b) { return a.substr(0, 5) < b.substr(0, 5); });
    for (const std::string_view line : dayLines) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
