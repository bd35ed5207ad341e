/*
 * Parses the command line and runs the program headless or on the desktop, whose result becomes
 * the exit code. A parse error ends with 2 before options are looked at, and help wins over
 * version.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/DesktopApp.h"
#include "app/HeadlessMain.h"

int main(int argc, char** argv) {
  using mg::app::AppOptions;
  const auto parsed = AppOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "mindgrid: " << parsed.error << "\n";
    return 2;
  }
  const AppOptions& options = parsed.options;
  if (options.help) {
    std::cout << AppOptions::usage();
    return 0;
  }
  if (options.version) {
    std::cout << "mindgrid " << MINDGRID_VERSION << "\n";
    return 0;
  }
  if (options.headless) return mg::app::runHeadless(options, std::cin, std::cout, std::cerr);
  return mg::app::runDesktop(options);
}
