#pragma once
// The viewer started without a source opens the game where it is installed.
#include <memory>

#include "GameSearch.h"

namespace vtview {

class TfrmVtView;

// Looks for the game on a thread of its own and opens the first folder found
// in aWindow, unless the window has opened something else by then. The
// search stops when the object goes; it must go before the window.
std::unique_ptr<vt::TGameSearch> OpenFoundGame(TfrmVtView& aWindow,
                                               vt::TSearchEnvironment aEnvironment = vt::CurrentEnvironment());

}  // namespace vtview
