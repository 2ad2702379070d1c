#pragma once

namespace pebble {

// What a change or a deletion of one appointment of a series takes.
enum class SeriesScope { OnlyThis, ThisAndFollowing, WholeSeries };

} // namespace pebble
