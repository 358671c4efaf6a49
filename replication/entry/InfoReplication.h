// The per-file and per-item replication settings of the component object
// (HRplGestionFichier, HRplGestionRubrique), and the filter procedures that
// HRplProcedureFiltre declares per data file.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/strings/Tstring.h"

class IAppelMethode;

// One item of a data file; bit 0 of the flags: the item is not replicated.
struct CInfoReplicationRubrique {
    static constexpr uint32_t NON_REPLIQUE = 1;
    CTString sNom;
    int32_t nFlags = 0;
};

// One data file: conflict management (0: not set), direction (3 when the
// entry is created), its items.
struct CInfoReplicationFichier {
    CTString sNom;
    int32_t nGestionConflit = 0;
    int32_t nSens = 3;
    std::vector<std::unique_ptr<CInfoReplicationRubrique>> tabRubriques;

    // Null when absent (bCree false), else created.
    CInfoReplicationRubrique* pclRubrique(const wchar_t* pszNom, bool bCree);
};

// The settings of every data file, searched by name with case and accents
// ignored.
class CInfoReplication {
public:
    CInfoReplicationFichier* pclFichier(const wchar_t* pszNom, bool bCree);
    const CInfoReplicationFichier* pclFichier(const wchar_t* pszNom) const;
    void RAZ() { m_tabFichiers.clear(); }
    int nGetNbFichier() const { return static_cast<int>(m_tabFichiers.size()); }

private:
    std::vector<std::unique_ptr<CInfoReplicationFichier>> m_tabFichiers;
};

// Data-file name to procedure, one reference held per entry; a name added
// twice has two entries and the one added last is found first.
class CTableProcedureFiltre {
public:
    CTableProcedureFiltre() = default;
    CTableProcedureFiltre(const CTableProcedureFiltre&) = delete;
    CTableProcedureFiltre& operator=(const CTableProcedureFiltre&) = delete;
    ~CTableProcedureFiltre() { RAZ(); }

    // Takes its own reference on piProcedure (may be null).
    void Ajoute(const wchar_t* pszFichier, IAppelMethode* piProcedure);
    bool bVide() const { return m_tabEntrees.empty(); }
    int nGetNb() const { return static_cast<int>(m_tabEntrees.size()); }
    // The entries of a name, last added first: calls f(procedure) until it
    // answers true. False when the name has no entry.
    template <class F>
    bool bPourChaque(const wchar_t* pszFichier, F&& f) const {
        bool bTrouve = false;
        for (auto it = m_tabEntrees.rbegin(); it != m_tabEntrees.rend(); ++it) {
            if (!_bMemeNom(it->first, pszFichier)) continue;
            bTrouve = true;
            if (f(it->second)) break;
        }
        return bTrouve;
    }
    void RAZ();

private:
    static bool _bMemeNom(const CTString& s, const wchar_t* psz);
    std::vector<std::pair<CTString, IAppelMethode*>> m_tabEntrees;
};

// Case and accents ignored (the locale comparison with flags 3); bSouple
// compares with flags 6 (accents and punctuation ignored, case kept).
bool RPL_bMemeNom(const wchar_t* pszA, const wchar_t* pszB, bool bSouple = false);
