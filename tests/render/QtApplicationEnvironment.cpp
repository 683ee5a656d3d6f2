// One QApplication for the whole test program, made before the first test.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <QApplication>
#include <memory>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Closing the X connection makes Mesa unload its driver while the driver's
// globals still point at a few blocks; LeakSanitizer, unable to scan an
// unloaded library, would report them. The driver is kept mapped instead.
void KeepDriversLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* aInfo, size_t, void*) {
        if (std::string_view(aInfo->dlpi_name).ends_with("_dri.so"))
          dlopen(aInfo->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

class QtApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override { fApplication = std::make_unique<QApplication>(fArgc, fArgv); }
  void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
    // Look for leaks now, while Qt's and Mesa's threads all wait idle. At
    // exit they end one by one, and LeakSanitizer stopping the world while
    // one of them is half way through its exit has crashed its own tracer.
    __lsan_do_leak_check();
#endif
    KeepDriversLoaded();
    fApplication.reset();
  }

private:
  int fArgc = 1;
  char fName[16] = "vt_render_tests";
  char* fArgv[2] = {fName, nullptr};
  std::unique_ptr<QApplication> fApplication;
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
