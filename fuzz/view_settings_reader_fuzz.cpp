// Loading a view file of any bytes, saving what was loaded and loading that
// again: the second save gives the first one's bytes, and a save that is
// refused names its key, never a mapping's (a mapping a view file cannot
// hold is left out when it is read). A file saved with no mappings takes
// the server's when it is loaded (the same bytes here): from then on the
// saves are the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/atomic_file.h"
#include "webtrail/shell/view_settings.h"

using namespace velquin::webtrail;
using velquin::fuzz::InputFile;
using velquin::fuzz::SilentUser;

namespace {

// A folder of its own for the saved files, removed at the end of the run.
const std::string& SaveFolder() {
  static const std::string folder = [] {
    char name[] = "/tmp/velquin-fuzz-view-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    return std::string(name) + "/";
  }();
  return folder;
}

std::string SaveAndRead(const ViewSettings& settings, const std::string& name, ViewSave& save) {
  const std::string path = SaveFolder() + name;
  ::unlink(path.c_str());
  save = SaveViewSettings(path, settings);
  std::string bytes;
  if (save && !velquin::ReadFileBytes(path, bytes)) std::abort();
  ::unlink(path.c_str());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static InputFile input;
  static InputFile serverSettings;  // the exporter's file: the same bytes
  const std::string_view bytes = velquin::fuzz::Bytes(data, size);
  const std::string& file = input.Hold(bytes);
  SilentUser user;
  ViewFileSources sources{user, serverSettings.Hold(bytes), "/opt/webtrail/"};

  ViewSettings loaded;
  LoadViewSettings(file, loaded, sources);
  ViewSave first;
  const std::string saved = SaveAndRead(loaded, "first.lnk", first);
  if (!first) {
    FUZZ_CHECK(!first.refusedKey.empty());
    FUZZ_CHECK(first.refusedKey.rfind("Map", 0) != 0);
    return 0;
  }
  std::string previous = saved;
  bool serverRowsTaken = loaded.map.MapCount() == 0;
  for (int round = 0; round < 2; ++round) {
    ViewSettings reloaded;
    LoadViewSettings(input.Hold(previous), reloaded, sources);
    ViewSave next;
    const std::string savedAgain = SaveAndRead(reloaded, "again.lnk", next);
    FUZZ_CHECK(next);
    if (!serverRowsTaken) {
      FUZZ_CHECK(savedAgain == previous);
      break;
    }
    previous = savedAgain;
    serverRowsTaken = false;
  }
  return 0;
}
