// The records of child files selected by their parents while a journal is
// made. When a parent file is filtered, only the child records that belong
// to the parent records sent go into the journal: each child's matching
// records are collected while its parent is walked (`CRelationCree` feeds
// them, node by node), and the child is then walked over what was collected
// (`CParcours` over a `CRelationCible`) instead of over the whole file.
//
// `CRelationCibleNQ` collects record numbers (the engine's own files),
// `CRelationCibleAN` the values of a unique item (files reached through a
// native access). Each reads its file through an alias ("<file>_RPL"), so
// that collecting and walking never move the file's own current record.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/platform/KVUnknown.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "replication/files/FichierLectureEcriture.h"

class CRelation;
class CTableRelations;
class INQDataSourceDescription;
class INQValeurRubrique;

// The collected records of one child file. Starts with one reference.
class CRelationCible : public CKVUnknown, public CAvecComposanteEtContexteNQ {
public:
    CRelationCible(const CAvecComposanteEtContexteNQ& clAvec, const wchar_t* pszFichier);
    // Drops the alias.
    ~CRelationCible() override;

    // Declares the alias of the file and copies the file's protection (text
    // property 93) to it; an engine refusal copies its error, false.
    virtual bool vbInit();
    // Collects the child's records whose child key item equals the value;
    // an engine refusal copies its error, false.
    virtual bool vbAjoute(const wchar_t* pszRubriqueEnfant, const CAny& clValeur) = 0;
    // Positions the alias on the next collected record (position 0 starts
    // an iteration); false at the end or on an engine refusal (its error
    // copied). A collected record deleted since is passed over: it is no
    // longer in the file, so the journal lists it as deleted.
    virtual bool vbGetSuivant() = 0;
    // Forgets the collected records.
    virtual void vLibereMemoire() = 0;
    virtual size_t nGetNombre() const = 0;

    void Recommence() { m_nPosition = 0; }
    const wchar_t* pszGetFichier() const { return m_sFichier.pszGet(); }
    const wchar_t* pszGetAlias() const { return m_sAlias.pszGet(); }

protected:
    // The engine's error copied into the module's error; false.
    bool _bErreurMoteur();
    // Walks the alias's records whose item equals the value (search, then
    // next records while the item keeps it), calling fn on each; false on an
    // engine refusal.
    template <typename F>
    bool _bPourChaqueEgal(const wchar_t* pszRubrique, const CAny& clValeur, F fn);

    CTString m_sFichier;
    CTString m_sAlias;
    uint32_t m_nPosition = 0;
    bool m_bAliasDeclare = false;
};

// The engine's own data files: the numbers of the collected records, in the
// order they were collected.
class CRelationCibleNQ : public CRelationCible {
public:
    using CRelationCible::CRelationCible;
    // Also copies the file's physical directory (property 2) to the alias.
    bool vbInit() override;
    bool vbAjoute(const wchar_t* pszRubriqueEnfant, const CAny& clValeur) override;
    bool vbGetSuivant() override;
    void vLibereMemoire() override;
    size_t nGetNombre() const override { return m_tabNumeros.size(); }

    // The hash of a record number: its high 32 bits exclusive-or its low 32
    // bits.
    struct SHash {
        size_t operator()(int64_t n) const {
            const uint64_t u = static_cast<uint64_t>(n);
            return static_cast<size_t>(static_cast<uint32_t>(u >> 32) ^ static_cast<uint32_t>(u));
        }
    };

private:
    void __CopieDansTableCibleAlias(int nPropriete);
    std::vector<int64_t> m_tabNumeros;
    std::unordered_set<int64_t, SHash> m_setNumeros;
};

// Files reached through a native access: the values of the file's unique
// item, read through a reader of that item on the alias.
class CRelationCibleAN : public CRelationCible {
public:
    CRelationCibleAN(const CAvecComposanteEtContexteNQ& clAvec, const wchar_t* pszFichier,
                     const wchar_t* pszRubriqueUnique);
    ~CRelationCibleAN() override;
    bool vbAjoute(const wchar_t* pszRubriqueEnfant, const CAny& clValeur) override;
    bool vbGetSuivant() override;
    void vLibereMemoire() override;
    size_t nGetNombre() const override { return m_tabValeurs.size(); }

    // Hash of a value: from 0, hash * 65599 + byte over its stored bytes
    // (32-bit); equal values have the same type, length and bytes, so a
    // number and a text of the same bytes are two values.
    struct SValeur {
        CAny clValeur;
        uint16_t wType = 0;
        std::vector<uint8_t> tabOctets;
        uint32_t dwHash = 0;
    };
    static void s_Prepare(const CAny& clValeur, SValeur& st);
    static bool s_bEgales(const SValeur& a, const SValeur& b) {
        return a.wType == b.wType && a.tabOctets == b.tabOctets;
    }
    const wchar_t* pszGetRubriqueUnique() const { return m_sRubriqueUnique.pszGet(); }

private:
    // True when the unique item's reader on the alias is valid (renewed
    // when needed); false with the engine's error copied.
    bool __bVerifieLecteur();
    CTString m_sRubriqueUnique;
    INQValeurRubrique* m_piLecteur = nullptr;
    std::vector<SValeur*> m_tabValeurs;                      // owned
    std::unordered_multimap<uint32_t, size_t> m_mapHash;     // hash -> index
};

// One link met while walking a parent, chained to the next one: collects the
// children's records of the parent's current record.
class CRelationCree : public CAvecComposanteEtContexteNQ {
public:
    // pszLecture: the name the parent's key item is read on (the parent's
    // alias when the parent is itself walked over collected records).
    CRelationCree(const CAvecComposanteEtContexteNQ& clAvec, const CRelation* pclRelation, CRelationCible* pclCible,
                  const wchar_t* pszLecture, CRelationCree* pclSuivant);
    // Deletes the nodes after it, releases its reader, its collected records
    // and its link.
    ~CRelationCree();
    CRelationCree(const CRelationCree&) = delete;
    CRelationCree& operator=(const CRelationCree&) = delete;

    // For each node from this one: reads the parent key item's value of the
    // current record and collects the child's records holding it. False on
    // the first refusal (the engine's error copied).
    bool bAjouteDansVues();
    // True when the parent key item's reader is valid (renewed if needed).
    bool __bVerifieRenouvelleItem();
    const CRelationCree* pclGetSuivant() const { return m_pclSuivant; }
    const CRelation* pclGetRelation() const { return m_pclRelation; }
    const wchar_t* pszGetLecture() const { return m_sLecture.pszGet(); }

private:
    const CRelation* m_pclRelation;
    CRelationCible* m_pclCible;
    CTString m_sLecture;
    INQValeurRubrique* m_piLecteur = nullptr;
    CRelationCree* m_pclSuivant;
    CAny m_clValeur;
};

class CParcours;

// The collected records of every child file of the links (at most one per
// child), for the journal of one synchronisation.
class CTableRelationsCibles : public CAvecComposanteEtContexteNQ {
public:
    explicit CTableRelationsCibles(const CAvecComposanteEtContexteNQ& clAvec) : CAvecComposanteEtContexteNQ(clAvec) {}
    ~CTableRelationsCibles();
    CTableRelationsCibles(const CTableRelationsCibles&) = delete;
    CTableRelationsCibles& operator=(const CTableRelationsCibles&) = delete;

    // Creates the collected records of the children of the links declared in
    // this table's context: record numbers for the engine's own files
    // (property 12: 79, 51 or 56), unique-item values for the others; a
    // file linked to itself gets none (it is walked whole). A
    // child without description gives 180023 "TR182", one without unique
    // item 180023 "TR186"; false.
    bool bCalculeRelation(const CTableRelations& clRelations);
    // The chain of the links whose parent is the file (the last matching
    // link first), or null. Each node reads the parent's key on the parent's
    // alias when the parent is walked over its collected records, else on
    // its name; the links stay as declared. The caller deletes it.
    CRelationCree* pclCalculeRelations(const CTableRelations& clRelations, const wchar_t* pszParent);
    // A new walk (the caller deletes it): over the file's collected records
    // when it has some and one of its parents was walked over a selection,
    // else over the whole file by its browsing key (the filter's, else
    // pszCle). A child of parents walked whole is walked whole too: walking
    // it over what they collected would only leave out its records without
    // a parent, which would then never travel.
    CParcours* pclGetParcours(const CTableRelations& clRelations, const wchar_t* pszFichier, const wchar_t* pszCle);
    // The alias the file's walk reads through (that of its collected
    // records, as pclGetParcours decides), or null.
    const wchar_t* pcszGetAlias(const CTableRelations& clRelations, const wchar_t* pszFichier) const;
    // Notes that the file's walk met only part of it (a filter, a filtering
    // procedure, collected records), for its children's walks.
    void MarqueSelection(const wchar_t* pszFichier);
    bool bSelectionne(const wchar_t* pszFichier) const;
    CRelationCible* __pclGetRelationCible(const wchar_t* pszFichier);
    const CRelationCible* __pclGetRelationCible(const wchar_t* pszFichier) const;
    // The file's unique item: the first automatic identifier (types 1 and
    // 28), else the smallest item that is a unique key of its own; false
    // when there is none.
    bool __bChercheRubriqueUnique(INQDataSourceDescription* piDescription, const wchar_t* pszFichier,
                                  CTString& sRubrique) const;
    size_t nGetNombre() const { return m_tabCibles.size(); }

private:
    // The file's collected records when one of its parents is selected.
    const CRelationCible* __pclCibleSelectionnee(const CTableRelations& clRelations, const wchar_t* pszFichier) const;
    std::vector<CRelationCible*> m_tabCibles;  // one reference each
    std::vector<CTString> m_tabSelections;
};
