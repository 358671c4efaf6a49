// The engine stand-in's utilities for the transactions module (proxy 79
// "NQTransactionUtils" of component 7): a counted object, made with no
// reference (the asker takes one through slot 6 and gives it back through
// slot 7), whose slot 8 gives the password of a data file of a stand-in
// context to a caller that shows the engine's access constant.
#pragma once
#include <string>

#include "base/abi/INQTransactionUtils.h"

namespace kvdb {

class CUtilitairesTransactionDB final : public INQTransactionUtils {
public:
    void vAddRef() override { ++m_nReferences; }
    void vRelease() override {
        if (--m_nReferences <= 0) delete this;
    }
    // Null for another constant, a context of another engine or a file
    // without password.
    const wchar_t* vpszGetMotDePasse(INQContextExtended* piContexte, const wchar_t* pszFichier,
                                     uint64_t nAcces) override;

private:
    ~CUtilitairesTransactionDB() = default;
    int m_nReferences = 0;
    std::wstring m_sMotDePasse;
};

INQTransactionUtils* pNouveauxUtilitairesTransactionDB();

}  // namespace kvdb
