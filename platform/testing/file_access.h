#pragma once
// Root reads and writes every file whatever its mode. A test that needs a
// permission error calls this in a forked child (a gtest death test) first:
// it drops the capabilities that override file modes, for this process only.

namespace velquin::testing {

void DropFileAccessOverride();

}  // namespace velquin::testing
