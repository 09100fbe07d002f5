#pragma once
// A runtime folder for test programs that start Qt: where none is set (a CI
// job, a build that lists the tests), a private one is made and removed at
// exit, so that Qt does not warn about a missing XDG_RUNTIME_DIR.

namespace velquin::testing {

void UsePrivateRuntimeFolder();

}  // namespace velquin::testing
