// The library shows its callers the exports and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "trailnet/tests/trailnet_library.h"

namespace velquin::trailnet {
namespace {

// Runs nm on the library and collects the first field of each line it prints. If popen fails the
// set comes back empty, so the comparison in the test fails instead of passing on nothing.
std::set<std::string> DefinedDynamicSymbols(const std::string& library) {
  std::set<std::string> names;
  // Without --defined-only the set would also hold the undefined names that the library imports
  // from others.
  std::string command = "nm -D --defined-only --format=posix '" + library + "'";
  FILE* output = ::popen(command.c_str(), "r");
  if (!output) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, output)) {
    std::string name = line;
    // In the posix format the name comes first, then a blank, the type letter and the value, so
    // "TRAILGET_GetUrl T 1f40 52" gives "TRAILGET_GetUrl".
    names.insert(name.substr(0, name.find(' ')));
  }
  ::pclose(output);
  return names;
}

TEST(TrailnetExports, OnlyTheExportsAreVisible) {
  // The two sets are compared whole: a symbol that is visible by accident fails the test just as a
  // missing export does. Whoever adds, renames or removes an export has to change this list with
  // it.
  EXPECT_EQ((std::set<std::string>{"TRAILGET_GetRemoteFile",
                                   "TRAILGET_GetRemoteFileHeader",
                                   "TRAILGET_StopRemoteFileTransfer",
                                   "TRAILGET_GetBytesTransferred",
                                   "TRAILGET_SetMessagePump",
                                   "TRAILGET_SetTimeOut",
                                   "TRAILGET_SetTransferLimit",
                                   "TRAILGET_SetMaxDocumentSize",
                                   "TRAILGET_GetUrl",
                                   "TRAILGET_GetUrlHeader",
                                   "TRAILGET_GetFinalStatus",
                                   "TRAILGET_GetFinalUrl",
                                   "TRAILGET_SetCertificateFile",
                                   "TRAILNET_GetRegistryInformation",
                                   "TRAILCHECK_Create",
                                   "TRAILCHECK_Destroy",
                                   "TRAILCHECK_AddUrl",
                                   "TRAILCHECK_SetMaxConcurrency",
                                   "TRAILCHECK_SetHostConcurrency",
                                   "TRAILCHECK_SetHostInterval",
                                   "TRAILCHECK_SetTimeOut",
                                   "TRAILCHECK_SetRetries",
                                   "TRAILCHECK_SetAccept",
                                   "TRAILCHECK_SetUserAgent",
                                   "TRAILCHECK_SetCertificateFile",
                                   "TRAILCHECK_SetAddressPolicy",
                                   "TRAILCHECK_Run",
                                   "TRAILCHECK_Stop",
                                   "TRAILCHECK_GetUrlCount",
                                   "TRAILCHECK_GetDoneCount",
                                   "TRAILCHECK_GetRequestCount",
                                   "TRAILCHECK_GetConnectionCount"}),
            DefinedDynamicSymbols(testing::BuiltLibraryPath()));
}

TEST(TrailnetExports, EachBindsByNameAndIdleCallsAreHarmless) {
  testing::TrailnetLibrary lib;
  // An ASSERT, because the calls further down go through pointers that are bound only if the
  // library was loaded.
  ASSERT_NE(nullptr, lib.handle) << lib.loadError;
  // The cast to void* lets one loop check function pointers of different types.
  for (void* bound :
       {(void*)lib.getRemoteFile, (void*)lib.getRemoteFileHeader, (void*)lib.stopRemoteFileTransfer,
        (void*)lib.getBytesTransferred, (void*)lib.setMessagePump, (void*)lib.setTimeOut,
        (void*)lib.setTransferLimit, (void*)lib.setMaxDocumentSize, (void*)lib.getUrl,
        (void*)lib.getUrlHeader, (void*)lib.getFinalStatus, (void*)lib.getFinalUrl,
        (void*)lib.setCertificateFile, (void*)lib.getRegistryInformation})
    EXPECT_NE(nullptr, bound);
  // Nothing has been fetched yet, so the count is zero. A stop with no transfer under way still
  // returns 1, and the second reading shows that it left the count alone.
  EXPECT_EQ(0u, lib.getBytesTransferred());
  EXPECT_EQ(1, lib.stopRemoteFileTransfer());
  EXPECT_EQ(0u, lib.getBytesTransferred());
}

}  // namespace
}  // namespace velquin::trailnet
