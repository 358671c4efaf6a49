// A mock module object for the call stubs' tests: its methods are declared
// by the declarations generated from the test table (tests/essai), so that a
// stub and the method it calls cannot drift apart, and each method writes
// what it received into a journal.
#pragma once
#include <string>

#include "MethodesOBJ1.h"   // the test table's, generated in gen/gui/lang/essai
#include "base/component/KLL.h"

class CComposanteEssai final : public CKLLibrary {
public:
    KLLGUI_METHODES_OBJ1

    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 1; }

    // What the methods received, one line per call.
    std::string m_sJournal;
    // 1: the next method throws std::bad_alloc; 2: a CXError with error
    // m_nErreur; reset by the throw.
    int m_nLance = 0;
    unsigned m_nErreur = 0;
    // References of a string argument's characters seen during the call.
    int m_nReferencesVues = 0;

    void Note(const char* pszFormat, ...);
    void LanceSiDemande();
};

// A pointer as the journal writes it: "null" or its address in hex.
std::string sPtrEssai(const void* p);
