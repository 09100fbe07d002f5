// webtrail-window: the link checker's window, as webtrail starts it when it
// is given no command.

#include <cstdio>

#include "webtrail/shell/webtrail_app.h"
#include "webtrail/usage.h"

int main(int argc, char** argv) {
  using namespace velquin::webtrail;
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "webtrail: no display to open the window on (DISPLAY is not set); "
                 "use --check to check a site without one.\n");
    return kUsageStatus;
  }
  return RunWebtrailWindow(argc, argv, WebtrailUsage());
}
