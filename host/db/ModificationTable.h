// A modifiable copy of a table's description (what ALTER TABLE and DROP
// INDEX change): every change is checked at once against the copy, so a
// refusal names the change that caused it; nothing reaches the database
// before bApplique, which hands the whole new layout to
// CBase::bModifieTable (records rewritten, values converted or the change
// refused whole). Each new item remembers the old item that fills it.
#pragma once
#include <string>
#include <vector>

#include "host/db/BaseDB.h"

namespace kvdb {

class CModificationTable {
public:
    // The copy of the current table of that name; false when none.
    bool bCopie(const CBase& base, const std::wstring& sTable, std::string* psErreur);

    const STable& Table() const { return m_table; }
    // A new item (NULL or its default in the existing records); with a
    // key property it gets a key of its own name (unique for a unique or
    // primary key).
    enum class ECle { Aucune, Doublons, Unique };
    bool bAjouteRubrique(const SRubrique& r, ECle eCle, std::string* psErreur);
    // A key over items (name, descending flag), unique or with duplicates.
    bool bAjouteIndex(const std::wstring& sNom, const std::vector<std::pair<std::wstring, bool>>& tabComposantes,
                      bool bUnique, uint32_t dwPliage, std::string* psErreur);
    // An item that a key or full-text index uses is refused (drop the key
    // first). bSiExiste: an unknown name is no error.
    bool bSupprimeRubrique(const std::wstring& sNom, bool bSiExiste, std::string* psErreur);
    bool bSupprimeIndex(const std::wstring& sNom, bool bSiExiste, std::string* psErreur);
    // A new type (and size, 0: the type's own); the values are converted
    // when applied. A key item keeps its key if the type can be a key.
    bool bChangeType(const std::wstring& sNom, int nType, uint32_t nTaille, std::string* psErreur);
    // The default value (NULL drops it).
    bool bSetDefaut(const std::wstring& sNom, const SValeur& v, std::string* psErreur);
    bool bRenomme(const std::wstring& sAncien, const std::wstring& sNouveau, std::string* psErreur);
    // Applies the new layout to the database.
    bool bApplique(CBase& base, std::string* psErreur);

private:
    int nRubrique(const std::wstring& sNom, std::string* psErreur) const;
    STable m_table;
    std::vector<int> m_tabSource;
    std::wstring m_sNomTable;
    int m_nTable = -1;
};

}  // namespace kvdb
