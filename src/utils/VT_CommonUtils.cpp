/*
 * Engine services that share process-wide state: a tick source, a message handler and the seed of
 * the random generator. The setters and the seeded draws touch that state without a lock, so calls
 * from several threads at once have to be serialised by the caller. ForEachParallel hands out
 * indices from one atomic counter to helper threads and the caller; ForEachParallelOrFail runs on
 * top of it and catches exceptions inside each item, so that none leaves a thread.
 */
#include "VT_CommonUtils.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "VT_Defaults.h"
#include "VT_Errors.h"

namespace vt {

// Zero lies outside the generator's range, so a seeded draw before the seed is set fails the check
// in NextSeeded.
int32_t VotSeed = 0;

namespace {
std::function<uint32_t()>& TickSource() {
  static std::function<uint32_t()> source;
  return source;
}

// Unused while the build seeds its random numbers; clang would reject it as unneeded.
[[maybe_unused]] std::mt19937& PlatformGenerator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// Park-Miller minimal standard step by Schrage's method, in signed 32 bits.
long double NextSeeded() {
  VT_ASSERT(VotSeed >= 1 && VotSeed <= 2147483646, "VotSeed initialised incorrectly: " + std::to_string(VotSeed));
  // 2147483647 = 16807 * 127773 + 2836, so this split gives 16807 * seed mod 2147483647 with both
  // products inside 32 bits. Seed 127773 has hi 1 and lo 0: t is -2836, and the modulus added
  // makes it 2147480811.
  const int32_t hi = VotSeed / 127773;
  const int32_t lo = VotSeed % 127773;
  const int32_t t = 16807 * lo - 2836 * hi;
  VotSeed = t > 0 ? t : t + 2147483647;
  return static_cast<long double>(VotSeed) / 2147483647.0L;
}
}  // namespace

uint32_t CurrentTick() {
  if (TickSource()) return TickSource()();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return uint32_t(ms.count());
}

void SetTickSource(std::function<uint32_t()> aSource) { TickSource() = std::move(aSource); }

namespace {
TVTMessageHandler& MessageHandler() {
  static TVTMessageHandler handler;
  return handler;
}
}  // namespace

void SetMessageHandler(TVTMessageHandler aHandler) { MessageHandler() = std::move(aHandler); }

void ShowEngineMessage(const std::string& aText, const std::string& aCaption) {
  // The handler takes the caption first, the reverse of this function's own parameters.
  if (MessageHandler()) return MessageHandler()(aCaption, aText);
  std::cerr << (aCaption.empty() ? "" : aCaption + ": ") << aText << std::endl;
}

uint32_t TicksSince(uint32_t aTime) {
  return uint32_t((uint64_t(CurrentTick()) - aTime + 4294967295ull) % 4294967295ull);
}

void RGBToHSL(int32_t aR, int32_t aG, int32_t aB, float& aH, float& aS, float& aL) {
  const float r = float(aR) / 255.0f;
  const float g = float(aG) / 255.0f;
  const float b = float(aB) / 255.0f;
  const float mn = std::min({r, g, b});
  const float mx = std::max({r, g, b});
  const float delta = mx - mn;
  aL = (mx + mn) / 2.0f;
  // Greys have no hue: 0.5 stands in, and the divisions by delta below are avoided.
  if (delta == 0.0f) {
    aH = 0.5f;
    aS = 0.0f;
    return;
  }
  aS = aL < 0.5f ? delta / (mx + mn) : delta / (2.0f - mx - mn);
  const float dr = (r - mn) / delta;
  const float dg = (g - mn) / delta;
  const float db = (b - mn) / delta;
  if (r == mx)
    aH = (dg - db) / 6.0f;
  else if (g == mx)
    aH = 1.0f / 3.0f - (dr - db) / 6.0f;
  else
    aH = 2.0f / 3.0f - (dg - dr) / 6.0f;
  // Reds leaning to blue come out negative: (255, 0, 128) gives about -0.084, which becomes 0.916.
  if (aH < 0.0f) aH += 1.0f;
  if (aH > 1.0f) aH -= 1.0f;
}

double EngineRandom() {
  if constexpr (!UseSeededRandom) return std::uniform_real_distribution<double>(0.0, 1.0)(PlatformGenerator());
  return double(NextSeeded());
}

int32_t EngineRandom(int32_t aMax) {
  if constexpr (!UseSeededRandom) {
    // The distribution needs a range whose end is not below its start, so aMax - 1 must not be
    // negative.
    if (aMax <= 0) return 0;
    return std::uniform_int_distribution<int32_t>(0, aMax - 1)(PlatformGenerator());
  }
  return int32_t(NextSeeded() * aMax);
}

void ForEachParallel(size_t aCount, const std::function<void(size_t)>& aWork) {
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i = next++; i < aCount; i = next++) aWork(i);
  };
  // hardware_concurrency may return 0, hence the lower bound of 1. With no items the result is 0
  // and no helper starts.
  const size_t threads = std::min<size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u), aCount);
  std::vector<std::thread> helpers;
  try {
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
  } catch (const std::system_error&) {
    // no thread to spare: the ones started and this one do the work
  }
  run();
  // The helpers use this function's locals by reference, so all must end before it returns.
  for (std::thread& t : helpers) t.join();
}

void ForEachParallelOrFail(size_t aCount, const std::function<void(size_t)>& aWork, const TProgressEvent& aOnProgress) {
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex lock;
  int32_t done = 0;
  ForEachParallel(aCount, [&](size_t k) {
    if (failed) return;
    try {
      aWork(k);
      // The lock covers the callback too, so the counts arrive in rising order. A callback that
      // throws counts as a failed item.
      const std::lock_guard guard(lock);
      if (aOnProgress) aOnProgress(++done, int32_t(aCount));
    } catch (...) {
      // Unwinding has already released the guard of the try block, so taking the same mutex here
      // cannot deadlock.
      const std::lock_guard guard(lock);
      if (!error) error = std::current_exception();
      failed = true;
    }
  });
  if (error) std::rethrow_exception(error);
}

}  // namespace vt
