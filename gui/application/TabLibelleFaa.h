// Custom captions of the automatic-feature menu entries: the application
// (CExe) keeps one table for the whole application, and each window or
// control may keep its own. A table is a short list of (feature id,
// caption) records searched by id; a feature without a caption of its own
// may borrow the caption of a related feature (gTabAliasIdFaa).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/strings/Tstring.h"

// One custom caption.
struct CFaaEtLib {
    int32_t m_nIdFaa = 0;
    CTString m_sLibelle;
};

// A feature id and the id whose custom caption it borrows when it has none.
struct STAliasIdFaa {
    int32_t nIdFaa;
    int32_t nIdSource;
};
constexpr int kNB_ALIAS_ID_FAA = 5;
extern const STAliasIdFaa gTabAliasIdFaa[kNB_ALIAS_ID_FAA];

class CTabLibelleFaa {
public:
    // Sets the caption of the feature: replaces the one it has, or adds one.
    // A null caption is stored empty.
    void AjouteLibellePerso(int nIdFaa, const wchar_t* pszLibelle);
    // Removes the caption of the feature; false when it had none.
    bool SupprimeLibellePerso(int nIdFaa);
    // The custom caption shown for a feature entry whose standard caption is
    // the resource text nIdRessource: for feature 31901 under resource 4101
    // the caption of 32063 first, then the feature's own, then the one it
    // borrows through the alias table. False (psLibelle untouched) when none.
    bool bLibellePersoExiste(int nIdFaa, unsigned nIdRessource, CTString* psLibelle) const;

    // The record of the feature, or null.
    CFaaEtLib* _pclRechParID(int nIdFaa) const;
    // The feature's own caption.
    bool _bLibellePersoExiste(int nIdFaa, CTString* psLibelle) const;
    // The caption of the id the feature borrows from (one step, no chain).
    bool _bLibelleAlias(int nIdFaa, CTString* psLibelle) const;

    int nGetNbLibelle() const { return static_cast<int>(m_tabLibelle.size()); }

private:
    std::vector<std::unique_ptr<CFaaEtLib>> m_tabLibelle;
};
