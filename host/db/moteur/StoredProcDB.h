// The engine stand-in's stored functions: a registry of functions that the
// embedding program (the tests) registers by name, and the stored-procedure
// access of a statement tree (ISQLStoredProc) that binds them as counted
// procedures (ISQLProcedure) with their descriptions
// (ISQLProcedureDescription).
//
// Choices where the callers leave the meaning to the engine:
//   names        compared ignoring ASCII case; the stand-in has a single
//                database and owner, so the qualifiers are not compared
//   index        the function's number in the registry, from 0
//   virtual      the call needs one (a null machine is refused), and hands
//   machine      it to the function, which may ignore it
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/INQUtil.h"

namespace kvdb {

// A registered function: the virtual machine, the arguments and the result.
using FonctionStockeeDB = std::function<void(IVM* piVM, int nArguments, const STArgumentProcedure* pArguments,
                                             CAny* pclResultat)>;

class CRegistreFonctionsDB {
public:
    // Adds or replaces a function; its result's language type is wTypeKL.
    void Enregistre(const std::wstring& sNom, uint16_t wTypeKL, FonctionStockeeDB fn);
    // The number of a function by name (ASCII case ignored), -1 when none.
    int nCherche(const wchar_t* pszNom);
    // The function and result type of a number; false out of range.
    bool bGet(int nIndice, FonctionStockeeDB* pfn, uint16_t* pwTypeKL);

private:
    struct SFonction {
        std::wstring sNom;
        uint16_t wTypeKL;
        FonctionStockeeDB fn;
    };
    std::mutex m_mutex;
    std::vector<SFonction> m_tab;
};

// A new stored-procedure access over the registry, with one reference.
ISQLStoredProc* piCreeStoredProcDB(std::shared_ptr<CRegistreFonctionsDB> pRegistre);

}  // namespace kvdb
