// Waiting, the millisecond clock, tickers and chance, all over the backend's
// clock (real time with SDL, the virtual clock headless).
#include "platform/backend.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A ticker ticks at start + k * period; `reached` is the last tick a wait returned at.
struct TickerState {
  double start = 0;
  double period = 0;
  long long reached = 0;
};

std::vector<TickerState> tickers;

}  // namespace

void WaitMilliseconds(int ms) {
  if (ms > 0) BackendSleepMs(ms);
}

std::uint32_t timeGetTime() {
  const double now = std::floor(BackendNowMs());
  const auto ms = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::max(now, 0.0)));
  return std::max<std::uint32_t>(ms, 1);
}

Ticker StartTicker(int hz) {
  if (hz <= 0) return 0;
  tickers.push_back(TickerState{BackendNowMs(), 1000.0 / hz, 0});
  return static_cast<Ticker>(tickers.size());
}

// Ticks that passed since the last wait are returned at once (how many);
// otherwise the wait lasts until the next tick.
int AwaitTick(Ticker ticker) {
  if (ticker <= 0 || ticker > static_cast<Ticker>(tickers.size())) return 0;
  TickerState& state = tickers[ticker - 1];
  const double now = BackendNowMs();
  const auto current = static_cast<long long>(std::floor((now - state.start) / state.period));
  if (current > state.reached) {
    const long long passed = current - state.reached;
    state.reached = current;
    return static_cast<int>(std::min<long long>(passed, 1 << 30));
  }
  ++state.reached;
  BackendSleepMs(state.start + static_cast<double>(state.reached) * state.period - now);
  return 1;
}

double RandomBetween(double a, double b) {
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  const double value = lo + BackendRandomUnit() * (hi - lo);
  // Rounding may land on the upper bound, which is excluded.
  return value < hi || lo == hi ? value : std::nextafter(hi, lo);
}
