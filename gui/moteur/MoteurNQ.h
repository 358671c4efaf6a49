// The database engine as the controls reach it: one adapter over the engine
// context (INQContextExtended) and the objects it hands out. Every control,
// data link, direct access and memo goes through CMoteurNQ; none calls the
// engine interfaces itself.
//
// Engine objects come back in owning holders that give their reference back
// on every path (destruction, reset, move); guards put the engine back as it
// was (a suspended filter resumed, a virtual machine's bracket closed) even
// when the engine throws. Files and items are wide texts; element indexes
// count from 1 (-1 asks for element 1).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CAny;
class CXError;
class IVM;
class INQContextExtended;
class INQValeurRubrique;
class INQInfoRubrique;
class INQDataSourceDescription;
class IEnumerationVM;
class ICombinaisonVM;

// The description of one item (key marks, composite components and sizes,
// default value, enumeration and combination members). Owns one reference.
class CDescriptionRubriqueNQ {
public:
    CDescriptionRubriqueNQ() = default;
    // Takes over the reference the caller holds on pi (may be null).
    explicit CDescriptionRubriqueNQ(INQInfoRubrique* pi) : m_pi(pi) {}
    CDescriptionRubriqueNQ(CDescriptionRubriqueNQ&& o) noexcept : m_pi(std::exchange(o.m_pi, nullptr)) {}
    CDescriptionRubriqueNQ& operator=(CDescriptionRubriqueNQ&& o) noexcept;
    CDescriptionRubriqueNQ(const CDescriptionRubriqueNQ&) = delete;
    CDescriptionRubriqueNQ& operator=(const CDescriptionRubriqueNQ&) = delete;
    ~CDescriptionRubriqueNQ() { Libere(); }
    void Libere();

    explicit operator bool() const { return m_pi != nullptr; }
    INQInfoRubrique* pi() const { return m_pi; }

    // All answer 0, false or empty without a description.
    std::wstring sNom() const;
    // The engine's item type (1 to 38, 0 when unknown): the link's type
    // table turns it into a language type.
    int nType() const;
    // Declared size (characters of a text, bytes otherwise) and array
    // dimension.
    int nTaille() const;
    int nDimension() const;
    // Digits of a decimal item.
    int nPartieEntiere() const;
    int nPartieDecimale() const;
    // Key marks (INQInfoRubrique::CLE_...); whether the item is a key at
    // all, whether it is a composite key.
    uint32_t dwCle() const;
    bool bEstCle() const { return dwCle() != 0; }
    bool bEstCleComposee() const;
    // Components of a composite key: their number and the description of
    // component n (from 1; an empty holder when out of range).
    int nNbComposante() const;
    CDescriptionRubriqueNQ Composante(int nComposante) const;
    // Whether a value takes a 2-byte length before it in a composite key.
    bool bTailleVariable() const;
    // The default value of element nIndice (-1: 1) into *pclValeur; false
    // when the item has none.
    bool bValeurDefaut(CAny* pclValeur, int nIndice) const;
    // The virtual machine's enumeration and combination descriptions (not
    // counted, they live as long as the description), null when none.
    IEnumerationVM* piEnumeration() const;
    ICombinaisonVM* piCombinaison() const;
    // The members of an enumeration or combination item, in order.
    struct STMembre {
        std::wstring sNom;
        int64_t nValeur = 0;
    };
    std::vector<STMembre> tabMembres() const;

private:
    INQInfoRubrique* m_pi = nullptr;
};

// The item-data object of an item of a file's current record (the engine's
// value object). Owns one reference.
class CRubriqueNQ {
public:
    CRubriqueNQ() = default;
    // Takes over the reference the caller holds on pi (may be null).
    explicit CRubriqueNQ(INQValeurRubrique* pi) : m_pi(pi) {}
    CRubriqueNQ(CRubriqueNQ&& o) noexcept : m_pi(std::exchange(o.m_pi, nullptr)) {}
    CRubriqueNQ& operator=(CRubriqueNQ&& o) noexcept;
    CRubriqueNQ(const CRubriqueNQ&) = delete;
    CRubriqueNQ& operator=(const CRubriqueNQ&) = delete;
    ~CRubriqueNQ() { Libere(); }
    void Libere();

    explicit operator bool() const { return m_pi != nullptr; }
    INQValeurRubrique* pi() const { return m_pi; }
    // A second holder on the same object (one more reference taken).
    CRubriqueNQ Copie() const;

    // The value of element nIndice (-1: 1) of the current record; false
    // when it cannot be read (the value is left as it was).
    bool bLit(CAny* pclValeur, int nIndice) const;
    // Writes the value into element nIndice (-1: 1).
    bool bEcrit(const CAny& clValeur, int nIndice) const;
    // Marks element nIndice (-1: 1) null: attribute 92 set to the 4-byte
    // integer 1.
    bool bMarqueNull(int nIndice) const;
    // The engine's item type code of the object (0 without an object).
    int nType() const;
    // Whether the engine still answers for the object (false without one).
    bool bEstValide() const;
    // The item's description (an empty holder when none).
    CDescriptionRubriqueNQ Description() const;

private:
    INQValeurRubrique* m_pi = nullptr;
};

// A file description (character set, items). Owns one reference.
class CDescriptionFichierNQ {
public:
    CDescriptionFichierNQ() = default;
    explicit CDescriptionFichierNQ(INQDataSourceDescription* pi) : m_pi(pi) {}
    CDescriptionFichierNQ(CDescriptionFichierNQ&& o) noexcept : m_pi(std::exchange(o.m_pi, nullptr)) {}
    CDescriptionFichierNQ& operator=(CDescriptionFichierNQ&& o) noexcept;
    CDescriptionFichierNQ(const CDescriptionFichierNQ&) = delete;
    CDescriptionFichierNQ& operator=(const CDescriptionFichierNQ&) = delete;
    ~CDescriptionFichierNQ() { Libere(); }
    void Libere();

    explicit operator bool() const { return m_pi != nullptr; }
    INQDataSourceDescription* pi() const { return m_pi; }
    // The number of items, and the number of the item of that name (-1).
    int nNbRubrique() const;
    int nRubrique(const wchar_t* pszNom) const;
    // The engine's item type of item n (numbered from 0).
    int nTypeRubrique(int nRubrique) const;

private:
    INQDataSourceDescription* m_pi = nullptr;
};

class CMoteurNQ {
public:
    // Search option words of the first equal record.
    static constexpr uint64_t RECHERCHE_PREMIER = 0x201000;
    static constexpr uint64_t RECHERCHE_PREMIER_BIS = 0x203000;
    // Restore modes of a saved position (8 may be added to the others: the
    // record is read again).
    static constexpr int RETOUR_2 = 2, RETOUR_3 = 3, RETOUR_4 = 4, RETOUR_6 = 6, RETOUR_RELIT = 8;
    // No saved position.
    static constexpr uint32_t POSITION_AUCUNE = 0xFFFFFFFFu;
    // The error-information code that clears the last error, and the item
    // attribute of null elements.
    static constexpr int INFO_EFFACE_ERREUR = 2000;
    static constexpr int ATTRIBUT_NULL = 92;

    CMoteurNQ() = default;
    // Takes one reference on the context (151), given back (6) on
    // destruction; a null context gives an adapter that answers false.
    explicit CMoteurNQ(INQContextExtended* piContexte);
    CMoteurNQ(CMoteurNQ&& o) noexcept : m_pi(std::exchange(o.m_pi, nullptr)) {}
    CMoteurNQ& operator=(CMoteurNQ&& o) noexcept;
    CMoteurNQ(const CMoteurNQ&) = delete;
    CMoteurNQ& operator=(const CMoteurNQ&) = delete;
    ~CMoteurNQ();

    explicit operator bool() const { return m_pi != nullptr; }
    INQContextExtended* piContexte() const { return m_pi; }

    // ---- Items of the current record ----
    // The item-data object of (file, item) (260), empty when the engine
    // gives none (its last error then tells why).
    CRubriqueNQ Rubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    // The same for a single use, never cached (262).
    CRubriqueNQ RubriqueTemporaire(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    // The description of item pszRubrique of the file (the item object's
    // description, the object given back at once).
    CDescriptionRubriqueNQ DescriptionRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    // The file's description (261).
    CDescriptionFichierNQ DescriptionFichier(const wchar_t* pszFichier) const;

    // ---- Search ----
    // Reads the first record whose item equals the value (option word
    // RECHERCHE_PREMIER or RECHERCHE_PREMIER_BIS). True when a record was
    // found; false when none was or the engine failed (nDerniereErreur
    // tells which: 0 for not found).
    bool bRecherchePremier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clValeur,
                           uint64_t nOptions) const;
    // The same with the file's filter suspended around the search when the
    // file has one (CSuspensionFiltre), resumed on every path.
    bool bRecherchePremierHorsFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clValeur,
                                     uint64_t nOptions) const;

    // ---- Filters ----
    // The item of the file's current filter in *psRubrique (empty when the
    // file has none); false when the engine fails. The engine's text is
    // given back at once.
    bool bRubriqueFiltre(const wchar_t* pszFichier, std::wstring* psRubrique) const;
    bool bSuspendFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    bool bRepriseFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;

    // ---- Saved positions (handles, POSITION_AUCUNE for none) ----
    // Saves the file's current position; bAvecEnreg keeps the record buffer
    // with it (option 0), else position only (option 1). pszRubrique, the
    // walk's item, may be null. *pnPosition is POSITION_AUCUNE on failure.
    bool bSauvePosition(const wchar_t* pszFichier, uint32_t* pnPosition, bool bAvecEnreg = false,
                        const wchar_t* pszRubrique = nullptr) const;
    // Goes back to a saved position (RETOUR_...; mode 4 frees the handle).
    bool bRetourPosition(const wchar_t* pszFichier, uint32_t nPosition, int nMode) const;
    // Frees a handle (nothing for POSITION_AUCUNE).
    bool bLiberePosition(uint32_t nPosition) const;
    // Whether a handle still names a position.
    bool bPositionValide(uint32_t nPosition) const;

    // ---- Errors ----
    // The last error's code (0 when none).
    int nDerniereErreur() const;
    // Clears the last error (error information 2000).
    bool bEffaceErreur() const;
    // Copies the engine's last error object into *pclErreur; false when the
    // engine keeps none (nothing copied).
    bool bCopieDerniereErreur(CXError* pclErreur) const;
    // The text of the last error (empty when none).
    std::wstring sDerniereErreur() const;

    // ---- Virtual machine bracket ----
    bool bDebutVM(IVM* piVM) const;
    bool bFinVM(IVM* piVM) const;

private:
    INQContextExtended* m_pi = nullptr;
};

// The file's filter suspended for a search on an item: suspended at
// construction when the file has a filter, resumed at destruction (also
// when the search throws).
class CSuspensionFiltre {
public:
    CSuspensionFiltre(const CMoteurNQ& clMoteur, const wchar_t* pszFichier, const wchar_t* pszRubrique);
    ~CSuspensionFiltre();
    CSuspensionFiltre(const CSuspensionFiltre&) = delete;
    CSuspensionFiltre& operator=(const CSuspensionFiltre&) = delete;
    // Whether a filter was suspended (and will be resumed).
    bool bSuspendu() const { return m_bSuspendu; }

private:
    const CMoteurNQ& m_clMoteur;
    std::wstring m_sFichier, m_sRubrique;
    bool m_bSuspendu = false;
};

// The context's calls around the work of a virtual machine: begun at
// construction when a machine is given, ended at destruction.
class CCrochetVM {
public:
    CCrochetVM(const CMoteurNQ& clMoteur, IVM* piVM);
    ~CCrochetVM();
    CCrochetVM(const CCrochetVM&) = delete;
    CCrochetVM& operator=(const CCrochetVM&) = delete;

private:
    const CMoteurNQ& m_clMoteur;
    IVM* m_piVM = nullptr;
};

// A saved position held for its owner: freed on destruction unless given
// back (Retour with mode 4 frees it too). The adapter it was saved through
// must outlive it (and not be moved meanwhile).
class CPositionNQ {
public:
    CPositionNQ() = default;
    ~CPositionNQ() { Libere(); }
    CPositionNQ(const CPositionNQ&) = delete;
    CPositionNQ& operator=(const CPositionNQ&) = delete;
    // Saves the file's current position (a held one is freed first).
    bool bSauve(const CMoteurNQ& clMoteur, const wchar_t* pszFichier, bool bAvecEnreg = false);
    // Goes back to it; mode 4 (with or without 8) frees the handle. Nothing
    // (true) when none is held.
    bool bRetour(int nMode);
    void Libere();
    bool bExiste() const { return m_nPosition != CMoteurNQ::POSITION_AUCUNE; }
    uint32_t nPosition() const { return m_nPosition; }

private:
    const CMoteurNQ* m_pclMoteur = nullptr;
    std::wstring m_sFichier;
    uint32_t m_nPosition = CMoteurNQ::POSITION_AUCUNE;
};

// The item object a data link keeps between reads, with the context it was
// obtained on. Prend gives a new reference on the kept object when it is
// still valid and on the same context, else a fresh one (kept in its place).
class CCacheRubriqueNQ {
public:
    // The object for (file, item) on the adapter's context; empty when the
    // engine gives none (a stale object is dropped either way).
    CRubriqueNQ Prend(const CMoteurNQ& clMoteur, const wchar_t* pszFichier, const wchar_t* pszRubrique);
    // Drops the kept object.
    void Vide();
    bool bVide() const { return !m_clRubrique; }
    INQContextExtended* piContexte() const { return m_piContexte; }

private:
    CRubriqueNQ m_clRubrique;
    INQContextExtended* m_piContexte = nullptr;  // not counted: only compared
};
