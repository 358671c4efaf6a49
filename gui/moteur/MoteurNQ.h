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
class IQueryExecution;
class INQWatchCallback;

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
    // The value of element nIndice as asked: -1 the first element, any
    // other index handed to the engine as it is (0, or past the item's
    // dimension, fails).
    bool bLitElement(CAny* pclValeur, int nIndice) const;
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
    // The name of item n (an empty text out of range).
    const wchar_t* pszNomRubrique(int nRubrique) const;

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
    // Goes back to a saved position (RETOUR_...; mode 4 frees the handle,
    // mode 6 keeps it).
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

    // ---- Browsing along an item (the direct access's walks) ----
    // Option words of a browse: PARCOURS (128) always, with PARCOURS_2000
    // (8192) or PARCOURS_400000 (0x400000) added as the caller's read
    // options ask; PARCOURS_DERNIER (8320) for the last record.
    static constexpr uint64_t PARCOURS = 128;
    static constexpr uint64_t PARCOURS_2000 = 0x2000;
    static constexpr uint64_t PARCOURS_400000 = 0x400000;
    static constexpr uint64_t PARCOURS_DERNIER = 8320;
    // Positioning at a thousandth.
    static constexpr uint64_t MILLIEME_OPTIONS = 1041;
    // Each answers whether the engine did the call (false: it failed, and
    // nDerniereErreur / nGraviteDerniereErreur tell why); whether a record
    // was reached is bEnDehors (and bTrouve) afterwards. An empty or null
    // item walks in record order.
    // Reads the first, the last record in the item's order.
    bool bLitPremier(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions = PARCOURS) const;
    bool bLitDernier(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                     uint64_t nOptions = PARCOURS_DERNIER) const;
    // Reads the next, the previous record in the item's order.
    bool bLitSuivant(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions = PARCOURS) const;
    bool bLitPrecedent(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions = PARCOURS) const;
    // Moves to the next, the previous record without reading it (the
    // record buffer is left as it was; bLit(file, 0) reads it).
    bool bSuivant(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions = PARCOURS) const;
    bool bPrecedent(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions = PARCOURS) const;
    // Skips n records along the item from the current one (n < 0: back),
    // reading the one it stops on; *pnDeplaces (may be null) gets the
    // number of records actually moved (less than |n| when an end was
    // passed: the file is then out of range). n = 0 moves nothing.
    bool bAvance(const wchar_t* pszFichier, const wchar_t* pszRubrique, int64_t n, int64_t* pnDeplaces = nullptr,
                 uint64_t nOptions = PARCOURS) const;
    // Whether the file's position is out of the file (true too when the
    // engine cannot tell); whether a record is current (false likewise).
    bool bEnDehors(const wchar_t* pszFichier) const;
    bool bTrouve(const wchar_t* pszFichier) const;
    // Opens the file for browsing (the open call with no password, mode 2).
    bool bOuvreParcours(const wchar_t* pszFichier) const;
    // Ends the browse of the file (the end-of-browse call 0, file, 0, 8, 1,
    // 0): its walk and position are dropped.
    bool bFinParcours(const wchar_t* pszFichier) const;

    // ---- Records ----
    // The current record's number, -1 when none (out of range too).
    int64_t nNumEnr(const wchar_t* pszFichier) const;
    // Reads record llNumEnr into the buffer (a read by number ends the
    // walk: the next step along an item walks that item's key from the
    // record). 0 reads the current record again, the walk standing going
    // on from it; false with no current record (out of range) or for a
    // negative number.
    bool bLit(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions = PARCOURS) const;
    // The state of record llNumEnr (0: the current one): ETAT_ACTIF,
    // ETAT_SUPPRIME (deleted), ETAT_RAYE; 0 when the engine gives none.
    static constexpr int ETAT_ACTIF = 1, ETAT_SUPPRIME = 4, ETAT_RAYE = 32;
    int nEtat(const wchar_t* pszFichier, int64_t llNumEnr = 0) const;
    // Deletes record llNumEnr (0: the current one).
    bool bSupprime(const wchar_t* pszFichier, int64_t llNumEnr = 0) const;

    // ---- More on saved positions ----
    // The record number a handle names, -1 for none (POSITION_AUCUNE, an
    // unknown handle, a position out of the file).
    int64_t nNumEnrPosition(uint32_t nPosition) const;
    // A second handle on the same position (*pnCopie POSITION_AUCUNE on
    // failure or for POSITION_AUCUNE).
    bool bCopiePosition(uint32_t* pnCopie, uint32_t nPosition) const;
    // Whether two handles name the same record: false when either is
    // POSITION_AUCUNE, true when they are equal, else the engine's answer
    // (false when it fails).
    bool bMemePosition(uint32_t nPosition1, uint32_t nPosition2) const;

    // ---- Proportion and counts ----
    // The thousandth (1 to 1000) of the current record along the item; 0
    // when the engine gives none (no current record, an empty file).
    int nMillieme(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    // Positions the file on the first record of thousandth nMillieme (1 to
    // 1000, clamped) along the item and reads it.
    bool bPositionneMillieme(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nMillieme,
                             uint64_t nOptions = MILLIEME_OPTIONS) const;
    // The file's record count (deleted records not counted), -1 when the
    // engine gives none.
    int64_t nNbEnr(const wchar_t* pszFichier) const;
    // Whether the engine counts the file by itself, its count so far and
    // whether that count goes on; false when it cannot tell.
    struct STComptage {
        bool bAutonome = false;
        int64_t nCompte = -1;
        bool bEnCours = false;
    };
    bool bComptage(const wchar_t* pszFichier, STComptage* pst) const;
    // The complex-count query for the file and the sort item: 1 when the
    // item's order needs a full browse to be counted, 0 when the record
    // count gives it, -1 when the query fails (callers take it as complex).
    int nCompteParParcours(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    // Whether the engine supports counted moves (bAvance) on the file.
    bool bDeplacementCompte(const wchar_t* pszFichier) const;
    // The record limit of a browsed file (<= 0: none).
    bool bSetLimiteEnreg(const wchar_t* pszFichier, int nLimite) const;

    // ---- File facts ----
    // Engine property 12 of the file (its source kind) as an integer, 0
    // when the engine gives none. The stand-in answers TYPE_FICHIER_INDEXE
    // for its data files and TYPE_REQUETE for a query source.
    static constexpr int TYPE_FICHIER_INDEXE = 61, TYPE_REQUETE = 57;
    int nTypeFichier(const wchar_t* pszFichier) const;

    // ---- Query data sources ----
    // Prepares the data source the record describes (base/abi/
    // IQueryExecution.h); false with the engine's error when the name is no
    // file, query or source.
    bool bPrepareSource(const IQueryExecution* piExecution) const;
    // Releases an embedded query (with the machine that ran it, may be
    // null).
    bool bLibereRequete(IVM* piVM, const wchar_t* pszNom) const;

    // ---- Error severity ----
    // The severity of the last error (CXError's level: 1 none, 2 not fatal,
    // 3 fatal), 0 when the engine keeps no error.
    static constexpr int GRAVITE_FATALE = 3;
    int nGraviteDerniereErreur() const;
    // When the last error is fatal: copies it into *pclErreur (may be null;
    // the code alone at the fatal level when the engine keeps no error
    // object) and answers true; false otherwise (nothing copied).
    bool bErreurFatale(CXError* pclErreur) const;

    // Filters between bounds, filter state, searches by value, comparisons
    // Filters the file on the records whose item lies between the two
    // values (700; the engine's text given back at once).
    bool bFiltreBornes(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clMin, const CAny& clMax,
                       uint64_t nOptions = 0) const;
    // Removes the file's filter (40, with the list's option word).
    bool bDesactiveFiltre(const wchar_t* pszFichier, int nOptions = 0) const;
    // Whether the file has a filter set (701 mode 1: applied or suspended;
    // mode 0: applied now); false when the engine cannot tell.
    bool bFiltreActif(const wchar_t* pszFichier, int nMode = 1) const;
    // The bounds of the file's filter (properties 103 and 104 of 291).
    bool bBornesFiltre(const wchar_t* pszFichier, CAny* pclMin, CAny* pclMax) const;
    // Search options of the first or last equal record.
    // 0x1000 the value as a filter selects (a text: the values beginning
    // with it), 0x2000 the first match, 0x7000 the place of the value
    // (the next record when none matches); the engine decides what each
    // means beyond that.
    static constexpr uint64_t RECHERCHE_FILTRE = 0x1000, RECHERCHE_GENERIQUE = 0x2000,
                              RECHERCHE_POSITIONNE = 0x7000;
    // Searches the first (bDernier: the last) record whose item equals the
    // value (94, 93; 111 positions on the last without reading), the value
    // handed as its bytes in the item's kind: a number (engine item types
    // of numbers) as an 8-byte integer or real, anything else as wide
    // text. True when the engine did the search: bTrouve tells whether a
    // record matched, bEnDehors whether the file stands on one.
    bool bRechercheEgal(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clValeur, bool bDernier,
                        uint64_t nOptions, bool bLire = true) const;
    // Whether the engine's item type is a number (1, 3-9, 12, 13, 17, 19,
    // 20, 22, 26, 27, 28, 31), a text (2, 10, 14, 15, and the engine's 8-bit
    // text 21 and Unicode texts 29 and 30). A value searched goes
    // as a number for a number that is no text.
    static bool sbTypeNumerique(int nTypeMoteur);
    static bool sbTypeTexte(int nTypeMoteur);
    // Compares two values in the order the item of the file uses (702):
    // *pnOrdre negative, 0 or positive; false when the engine cannot.
    bool bCompare(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clA, const CAny& clB,
                  int* pnOrdre) const;
    // The watch of a file
    // The source kind of a client/server engine's files (property 12): the
    // only files the controls watch.
    static constexpr int TYPE_CLIENT_SERVEUR = 79;
    // Asks the engine to watch the file for the callback (the whole file,
    // the mode's low 3 bits): the engine's answer, 0 when it does not.
    int nSurveille(const wchar_t* pszFichier, INQWatchCallback* piCallback, int nMode) const;
    // Stops watching the file for the callback.
    bool bFinSurveille(const wchar_t* pszFichier, INQWatchCallback* piCallback) const;

    // ---- What a list browsing a data file asks about the current record ----
    // The indicator about the file's current record (730): 1 when the
    // context does not set it or the call fails (*pbReussi tells whether it
    // succeeded).
    int nIndicateurEnregCourant(const wchar_t* pszFichier, bool* pbReussi = nullptr) const;
    // The start and the end of a browse for a virtual machine and a window
    // (731, 732): the calls that bracket a restart or a search.
    bool bDebutParcoursVM(IVM* piVM, void* pFenetre) const;
    bool bFinParcoursVM(IVM* piVM, void* pFenetre) const;
    // The item of the file's current record (733): its reads fail when the
    // file has no current record. Rubrique (260) is the file's item access.
    CRubriqueNQ RubriqueEnreg(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    // The null indicator of element nIndice (-1: 1) of an item (734) into
    // *pbNull; false when the engine cannot tell.
    bool bEstNull(const CRubriqueNQ& clRubrique, int nIndice, bool* pbNull) const;
    // "PRICE[2]" into the name "PRICE" and the element 2; a name without
    // brackets gives itself and -1. False when the brackets hold no number,
    // a negative one, or are not closed at the end of the name, when no
    // name comes before the bracket or the name holds a "]"; the outputs are
    // then left as they were.
    static bool sbDecoupeIndice(const wchar_t* pszNom, std::wstring* psNom, int* pnIndice);
    // Reads an item of the current record named with its element index
    // ("PRICE[2]"): through the current record (733) when bParEnreg, else
    // through the file (260); with bAvecNull the item's null indicator makes
    // the value null. The item object is given back at once. *pnErreur (may
    // be null): LECTURE_OK, or why it failed.
    static constexpr int LECTURE_OK = 0, LECTURE_INDICE = 1, LECTURE_INCONNUE = 2, LECTURE_ECHEC = 3;
    bool bLitRubrique(const wchar_t* pszFichier, const wchar_t* pszRubriqueIndicee, bool bParEnreg, bool bAvecNull,
                      CAny* pclValeur, int* pnErreur = nullptr) const;
    // The description of an item, or of a composite key by its name (735),
    // and whether it is a composite key.
    CDescriptionRubriqueNQ InfoRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    bool bEstCleComposee(const wchar_t* pszFichier, const wchar_t* pszRubrique) const;
    // The name of the file's first key item in the order of its description
    // (a composite key counts); empty when the file has none or is unknown.
    std::wstring sPremiereCle(const wchar_t* pszFichier) const;
    // The status call that follows a database call (736: a zeroed integer
    // and INFO_EFFACE_ERREUR's 2000; the answer is not used).
    void Statut() const;
    // The whole current record of a browsed source as one value (737).
    bool bEnregCourant(const wchar_t* pszFichier, CAny* pclValeur) const;
    // The file's position as a value (119), -1 on failure; going back to it
    // (118; option RETOUR_RELIT reads the record again; nothing for -1).
    // Nothing is to be freed.
    static constexpr int64_t POSITION_FICHIER_AUCUNE = -1;
    int64_t nSauvePositionFichier(const wchar_t* pszFichier) const;
    bool bRetourPositionFichier(const wchar_t* pszFichier, int64_t nPosition, int nOptions = RETOUR_RELIT) const;
    // The content of a memo item replaced by the content of a file (738);
    // false (the memo untouched) when the file cannot be read.
    bool bEcritMemoDepuisFichier(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                 const wchar_t* pszChemin) const;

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

// The start and the end of a browse for a virtual machine and a window:
// begun at construction when a machine is given, ended at destruction.
class CCrochetParcoursNQ {
public:
    CCrochetParcoursNQ(const CMoteurNQ& clMoteur, IVM* piVM, void* pFenetre);
    ~CCrochetParcoursNQ();
    CCrochetParcoursNQ(const CCrochetParcoursNQ&) = delete;
    CCrochetParcoursNQ& operator=(const CCrochetParcoursNQ&) = delete;
    bool bCommence() const { return m_piVM != nullptr; }

private:
    const CMoteurNQ& m_clMoteur;
    IVM* m_piVM = nullptr;
    void* m_pFenetre = nullptr;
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
