// The stand-in virtual machine's language arrays (IVM slot 196): a counted
// array of values of one language type, sized by bAlloueElements (or, slot
// 33, to empty elements of a module's class that the module fills with its
// objects through slot 31), read and written by position, copied from
// another array of the stand-in.
#pragma once

class IKLTableau;

namespace kvhost {

// A new empty array with one reference; the growth mode is not used.
IKLTableau* piCreeTableauKL(int nModeAgrandissement);
// Arrays alive, for the tests' leak checks.
int nGetNbTableauxVivants();

}  // namespace kvhost
