// Links between replicated data files: a child file's records belong to the
// parent record whose key item holds the same value as the child's key item.
// When a journal is made the data files are written parents first, so that
// the side playing it never meets a child before its parent.
//
// `CTableRelations` holds the links in declaration order; `CTableOrdre` is
// the list of the synchronisation file's parts in writing order, which
// `CTableRelations::Tri` rearranges; `CParcours` walks a data file record by
// record in the order of its browsing key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/platform/KVUnknown.h"
#include "base/strings/Tstring.h"

class CComposanteRPL;
class CFichierSynchroFichier;
class INQContextExtended;

// One link. Starts with one reference.
class CRelation : public CKVUnknown {
public:
    CRelation(const wchar_t* pszParent, const wchar_t* pszEnfant, const wchar_t* pszRubriqueParent,
              const wchar_t* pszRubriqueEnfant, INQContextExtended* piContexte);
    ~CRelation() override;

    CTString m_sFichierParent;
    CTString m_sFichierEnfant;
    CTString m_sRubriqueParent;
    CTString m_sRubriqueEnfant;
    INQContextExtended* m_piContexte;  // the context the link was declared in; not owned
};

class CTableOrdre;

// The module's links, in declaration order; each element holds one
// reference.
class CTableRelations {
public:
    CTableRelations() = default;
    ~CTableRelations();
    CTableRelations(const CTableRelations&) = delete;
    CTableRelations& operator=(const CTableRelations&) = delete;

    // Appends a new link; false (nothing added) when a name or item is
    // empty.
    bool bAjouteRelation(const wchar_t* pszParent, const wchar_t* pszEnfant, const wchar_t* pszRubriqueParent,
                         const wchar_t* pszRubriqueEnfant, INQContextExtended* piContexte);
    // Releases every link.
    void VideListes();
    // Orders the files: passes over the links, each moving a child that
    // stands before its parent right after it, repeated while a pass moves
    // something, at most n + 1 passes for n links. When the last pass
    // allowed still moves, the links form a cycle: 180042 "TR160", false.
    // A link naming a file outside the order is ignored.
    bool Tri(CComposanteRPL* pclComposante, CTableOrdre& clOrdre) const;

    size_t nGetNombre() const { return m_tabRelations.size(); }
    const CRelation* pclGet(size_t i) const { return m_tabRelations[i]; }

private:
    std::vector<CRelation*> m_tabRelations;
};

// The synchronisation file's parts in the order in which they are written
// (not owned). A part is known by the logical name of its description.
class CTableOrdre {
public:
    void AjouteFichier(CFichierSynchroFichier* pclFichier) { m_tabFichiers.push_back(pclFichier); }
    // Removes and answers the first part; null when empty.
    CFichierSynchroFichier* pclGetSuivant();
    // Index of the first part with that name (case and accents ignored), or
    // -1.
    long __nCherche(const wchar_t* pszNom) const;
    // Moves the child right after the parent when it stands before it; true
    // when it moved.
    bool bAppliqueRelation(const wchar_t* pszParent, const wchar_t* pszEnfant);
    size_t nGetNombre() const { return m_tabFichiers.size(); }
    CFichierSynchroFichier* pclGet(size_t i) const { return m_tabFichiers[i]; }

private:
    std::vector<CFichierSynchroFichier*> m_tabFichiers;
};

class CRelationCible;

// One walk over a data file: over the whole file in the order of its
// browsing key (the key the engine reports for the file, that of the filter
// in force, or the given key when it reports none), or over the records a
// parent collected for it (`CRelationCible`, read through its alias).
class CParcours {
public:
    CParcours(INQContextExtended* piContexte, const wchar_t* pszFichier, const wchar_t* pszCle);
    // Takes a reference to the collected records.
    explicit CParcours(CRelationCible* pclCible);
    // Forgets the collected records and drops the reference.
    ~CParcours();
    CParcours(const CParcours&) = delete;
    CParcours& operator=(const CParcours&) = delete;
    // Reads the first record by the key (option 128), or restarts the
    // collected records; false at the end or on an error.
    bool bHLitPremier();
    bool bHLitSuivant();
    const CTString& sGetCle() const { return m_sCle; }
    // Whether the walk meets only part of the file: collected records, or a
    // filter of the engine in force on it.
    bool bSelection() const { return m_pclCible != nullptr || m_bFiltre; }
    // The name the walk reads the records through (the alias of collected
    // records, else the file).
    const wchar_t* pszGetLecture() const;

private:
    bool __bPositionne(bool bLu);
    INQContextExtended* m_piContexte;
    CRelationCible* m_pclCible = nullptr;
    CTString m_sFichier;
    CTString m_sCle;
    bool m_bFiltre = false;
};

// Same name of a file or item, ignoring case and accents.
bool RPL_bMemeNomFichier(const wchar_t* a, const wchar_t* b);
