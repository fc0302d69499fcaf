#pragma once

#include <vector>

namespace bench {

/// Has 200 players in 25 matches each report ten moves a second, at random moments, to the server on a
/// loopback port. Returns the milliseconds from each report's sending to its sender reading the echo.
std::vector<double> MeasureEchoes(int gamePort);

}  // namespace bench
