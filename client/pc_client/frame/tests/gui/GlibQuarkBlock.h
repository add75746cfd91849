#pragma once

namespace clienttest {

// glib drops the first block of its quark table when the table grows past
// 2,048 names (older blocks stay readable without a lock); a leak check at
// the client's exit would count it. Under AddressSanitizer this marks that
// block as not ours to check while glib still holds it; elsewhere it does
// nothing.
void KeepGlibQuarkBlockOutOfLeakChecks();

}  // namespace clienttest
