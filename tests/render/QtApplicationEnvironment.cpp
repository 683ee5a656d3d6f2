// One QApplication for the whole test program, made before the first test.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override { fApplication = std::make_unique<QApplication>(fArgc, fArgv); }
  void TearDown() override { fApplication.reset(); }

private:
  int fArgc = 1;
  char fName[16] = "vt_render_tests";
  char* fArgv[2] = {fName, nullptr};
  std::unique_ptr<QApplication> fApplication;
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
