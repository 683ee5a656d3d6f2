#pragma once
// The millisecond clock, RGB to HSL, the engine's seeded random generator and
// its messages to the user.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "VT_CommonTypes.h"

namespace vt {

// State of the seeded generator; valid values are 1 to 2147483646. A program
// that draws seeded numbers sets it first.
extern int32_t VotSeed;

// Milliseconds from a monotonic clock, cut to 32 bits (wraps after ~49 days).
uint32_t CurrentTick();
// Replaces the tick source, for tests; an empty function restores the clock.
void SetTickSource(std::function<uint32_t()> aSource);
// (CurrentTick - aTime + 4294967295) mod 4294967295, in 64 bits: across a
// wrap of the tick this is one less than the true elapsed time.
uint32_t TicksSince(uint32_t aTime);

void RGBToHSL(int32_t aR, int32_t aG, int32_t aB, float& aH, float& aS, float& aL);

// A message the engine shows the user ("File not found: ...", the OpenGL
// start's errors). By default it goes to stderr as "CAPTION: TEXT" (the text
// alone without a caption); a desktop program installs a handler that shows
// a message box. An empty handler restores the default.
using TVTMessageHandler = std::function<void(const std::string& aCaption, const std::string& aText)>;
void SetMessageHandler(TVTMessageHandler aHandler);
void ShowEngineMessage(const std::string& aText, const std::string& aCaption = {});

// A real number strictly between 0 and 1 (seeded generator).
double EngineRandom();
// An integer from 0 to aMax - 1. Each call advances the seed exactly once.
int32_t EngineRandom(int32_t aMax);

// Runs aWork(0 .. aCount - 1) on all cores, the calling thread among them;
// aWork must not throw.
void ForEachParallel(size_t aCount, const std::function<void(size_t)>& aWork);
// The same for work that may fail: the first exception stops the items not
// yet begun and is raised here once every thread has ended. aOnProgress,
// when set, hears (items done, aCount) after each item, one call at a time.
void ForEachParallelOrFail(size_t aCount, const std::function<void(size_t)>& aWork,
                           const TProgressEvent& aOnProgress = {});

}  // namespace vt
