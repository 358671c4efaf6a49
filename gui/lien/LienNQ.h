// The data link of a control (CLienNQ): the file and item that a control
// shows, with up to two secondary links that replace the value read by one
// looked up in other files (read the primary item, search a second file on
// a key with that value and read an item there, then once more in a third
// file). The link parses its text, resolves the names the engine uses
// (application queries give their own), reads the value for the control,
// writes the control's value back, gives the item's type, default value
// and key status, turns composite keys into text, and keeps itself in the
// control's record. Every engine call goes through CMoteurNQ.
//
// Link text: FILE.ITEM[n] (TAB FILE2.KEY.ITEM2 (TAB FILE3.KEY.ITEM3)); a
// secondary link may also be written FILE.KEY:ITEM.
#pragma once
#include <cstdint>

#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/objet/TabProp.h"

class CAny;
class CKVBuffer;
class CObjetAPCodeOBJ;
class IDescriptionRequeteKL;
class INQContextExtended;
class IVM;

// Errors and run-time warnings of data links (texts in gui/messages.txt).
enum : unsigned {
    LIENERR_TEXTE = 10075,              // a link text that cannot be parsed (the text)
    LIENERR_CHAINE_ECRITURE = 10175,    // a chained value not found while writing (value, file, item)
    LIENWRN_LECTURE = 10603,            // item cannot be accessed or read (item, file, reason)
    LIENWRN_INTROUVABLE = 10604,        // linked record not found (control, key, file, item)
    LIENWRN_CLE_VIDE = 10605,           // empty text key (control, file, item)
};

// The default value of a linked item computed by the owner's code (event
// 200). Only the link's stream creates one.
class CFormuleLienNQ {
public:
    // The event whose code computes the value.
    static constexpr int nEVENEMENT_FORMULE = 200;
    explicit CFormuleLienNQ(CObjetAPCodeOBJ* pclChamp) : m_pclChamp(pclChamp) {}
    // A link text never names a formula: false for every text.
    static bool s_bEstFormule(const wchar_t* pszTexte);
    // Runs the owner's event 200 with the value as the code's result; true
    // when the run reports state 1. False without context, value, active
    // flag or virtual machine.
    bool bCalculeValeur(INQContextExtended* piContexte, CAny* pclValeur);
    // Record: version 900, active flag, size word (4, counted from itself).
    void Serialise(CKVBuffer& clBuffer) const;
    // Versions 900 to 1000 (10014 below, 10084 above, "KVOBJ"); 10011 when
    // the record is cut short or its size word does not match.
    void xDeserialise(CKVBuffer& clBuffer);

    int32_t m_nActif = 1;
    CObjetAPCodeOBJ* m_pclChamp;  // not owned
};

class CLienNQ {
public:
    // One file link.
    struct STLienUnFichierNQ {
        STLienUnFichierNQ() = default;
        // Copies file, item and index; the effective name is resolved again.
        STLienUnFichierNQ(const STLienUnFichierNQ& st);
        STLienUnFichierNQ& operator=(const STLienUnFichierNQ& st);
        void Vide();
        // A new file name empties the effective name.
        void SetFichier(const wchar_t* pszFichier);
        // Resolves the effective name: the name a query of the application
        // of that name gives (its description in *ppiRequete when asked;
        // not counted, it lives as long as the machine), else the file
        // name. False when the file or the item is empty.
        bool bPreparePourUtilisation(IVM* piVM, IDescriptionRequeteKL** ppiRequete);

        CTString m_sFichier;
        CTString m_sFichierEffectif;
        CTString m_sRubrique;
        int32_t m_nIndice = -1;
    };
    // A secondary link: the file link and the key item it is searched on.
    struct STLienSecondaireUnFichierNQ : STLienUnFichierNQ {
        STLienSecondaireUnFichierNQ() = default;
        // The key item takes the link's item name.
        explicit STLienSecondaireUnFichierNQ(const STLienUnFichierNQ& st);
        void Vide();
        CTString m_sRubriqueCle;
    };
    // A saved position of a file on a context (not counted); -1 for none.
    struct STPositionNQ {
        explicit STPositionNQ(INQContextExtended* piContexte = nullptr) : m_piContexte(piContexte) {}
        ~STPositionNQ();
        STPositionNQ(const STPositionNQ&) = delete;
        STPositionNQ& operator=(const STPositionNQ&) = delete;
        // Saves the file's current position (options 1, no item); -1 on failure.
        void SauvePositionNQ(const wchar_t* pszFichier);
        // Restores with mode 4 (the error cleared on failure); -1 after.
        void RetourPositionNQ();
        // Frees a held handle.
        void Libere();

        INQContextExtended* m_piContexte;
        uint32_t m_hPosition = CMoteurNQ::POSITION_AUCUNE;
        CTString m_sFichier;  // the file the handle belongs to
    };
    // The positions of the first and second secondary files on one context.
    struct STPositionsNQChainette {
        explicit STPositionsNQChainette(INQContextExtended* piContexte) : m_st1(piContexte), m_st2(piContexte) {}
        STPositionNQ m_st1, m_st2;
    };

    explicit CLienNQ(EPropriete ePropriete);
    ~CLienNQ();
    CLienNQ(const CLienNQ&) = delete;
    CLienNQ& operator=(const CLienNQ&) = delete;

    // ---- Text ----
    // Stores the text and rebuilds the parts; false with 10075 in
    // *pclErreur (when given) for a text that cannot be parsed.
    bool bSetLienAsText(const wchar_t* pszTexte, CObjetAPCodeOBJ* pclChamp, CXError* pclErreur);
    // The primary link becomes (file, item, index), secondary links are
    // cleared; the text is "FILE.ITEM" or "FILE.ITEM[n]".
    void SetFichierEtRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nIndice);
    // Renames the primary file in the text and the link.
    void SetFichierBase(const wchar_t* pszFichier);
    // One link: the primary form without psCle, the secondary form with it.
    static bool bExtraitFicEtRub(const CTString& sTexte, CTString& sFichier, CTString& sRubrique, int& nIndice,
                                 CTString* psCle);
    // Cuts an index "[n]" from the item into nIndice (-1 without one);
    // false for "[" without a later "]" or a number past 32 bits.
    static bool bExtractIndice(CTString& sRubrique, int& nIndice);
    const CTString& sGetLien() const { return m_sLien; }
    const STLienUnFichierNQ& stGetPrimaire() const { return m_stLienPrimaire; }
    const STLienSecondaireUnFichierNQ& stGetSecondaire1() const { return m_stLienSecondaire1; }
    const STLienSecondaireUnFichierNQ& stGetSecondaire2() const { return m_stLienSecondaire2; }
    void SetIndicePrimaire(int nIndice) { m_stLienPrimaire.m_nIndice = nIndice; }
    EPropriete eGetPropriete() const { return m_ePropriete; }
    const CFormuleLienNQ* pclGetFormule() const { return m_pclFormule; }

    // ---- Reading and writing (a null context: the control's) ----
    // The value through the whole chain; false (the value holding an error
    // text) on failure.
    bool bGetValRubrique(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte, CAny* pclValeur,
                         STPositionsNQChainette* pstPositions, bool bTemporaire);
    // One chain step: the value holds the key; the record found gives the
    // link's read item. nFlags bit 0: option word 0x203000; bit 1: no warnings.
    bool bChercheLien(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte, STLienSecondaireUnFichierNQ& stLien,
                      int nIndice, CAny* pclValeur, STPositionNQ* pstPosition, unsigned nFlags);
    // Item to the control's bound property.
    void RubriqueVersChamp(CObjetAPCodeOBJ* pclChamp, INQContextExtended* piContexte);
    // The control's bound property to the item (never for a chained link).
    void ChampVersRubrique(CObjetAPCodeOBJ* pclChamp);
    bool CAnyVersRubrique(const CAny& clValeur, INQContextExtended* piContexte, IVM* piVM);
    bool _bCAnyVersRubriquePourFichier1(const CAny& clValeur, INQContextExtended* piContexte, IVM* piVM);
    bool bCAnyVersRubriqueAvecSupportChainette(const CAny& clValeur, CObjetAPCodeOBJ* pclChamp,
                                               INQContextExtended* piContexte, CXError* pclErreur);
    // The effective name of a file link, null when it cannot be resolved.
    const wchar_t* _pszGetNomFichierEffectif(STLienUnFichierNQ& stLien, IVM* piVM, IDescriptionRequeteKL** ppiRequete);
    // Whether a value counts as empty for a key: not comparable or null, an
    // integer 0, an empty text.
    static bool _bEstValLienVide(const CAny& clValeur);

    // ---- Item types, keys and values ----
    // Engine item type (1 to 38) to language type code; 0 outside.
    static int eGetKLTypeFromNQType(int nTypeNQ);
    // The language type of the primary item, 0 when unknown.
    int nGetTypeKLRubNQ(INQContextExtended* piContexte, IVM* piVM);
    bool bRubriquePrimaireEstChaine(INQContextExtended* piContexte, IVM* piVM);
    // True when each link naming a file and an item names a key item.
    bool bVersRubriqueCle(INQContextExtended* piContexte, IVM* piVM);
    // The description of the chain's last item (empty holder when none).
    CDescriptionRubriqueNQ piGetDescriptionRubriqueMax(INQContextExtended* piContexte, IVM* piVM);
    // The default value of the primary item (the formula's when there is one).
    bool bGetValDefaultRubrique(INQContextExtended* piContexte, IVM* piVM, CAny* pclValeur);
    // The text of a composite key value of the primary item.
    bool bDecomposeCleCompose(INQContextExtended* piContexte, IVM* piVM, const CAny& clValeur, CTString* psTexte);
    // Components in order, separated by ","; false when the item is not a
    // composite key.
    static bool _bDecomposeCleCompose(const CDescriptionRubriqueNQ& clDescription, const CAny& clValeur,
                                      CTString* psTexte);
    // The enumeration member whose name is the value's text (ignoring case),
    // else a copy of the value.
    static void _StrVersEnum(const CAny& clValeur, const CRubriqueNQ& clRubrique, CAny* pclSortie);
    // An enumeration (135) or combination (136) value from its stored bytes.
    static void _GetValEnumOuCombiNQ(const CDescriptionRubriqueNQ& clDescription, int nType, const void* pData,
                                     size_t nTaille, CAny* pclSortie);

    // ---- Stream ----
    // The link text; with a formula, "#FORMULE#=", the text, the record.
    void Serialise(CKVBuffer& clBuffer) const;
    // 10011 for a record cut short (the reader at its end); the formula
    // record's errors pass.
    void Deserialise(CKVBuffer& clBuffer, CObjetAPCodeOBJ* pclChamp);

    // Drops the cached item object.
    void LibereRubriqueCache() { m_clCache.Vide(); }
    bool bRubriqueEnCache() const { return !m_clCache.bVide(); }

private:
    bool _bMajInterneFromText(CXError* pclErreur);

    CTString m_sLien;
    STLienUnFichierNQ m_stLienPrimaire;
    STLienSecondaireUnFichierNQ m_stLienSecondaire1;
    STLienSecondaireUnFichierNQ m_stLienSecondaire2;
    CCacheRubriqueNQ m_clCache;
    CFormuleLienNQ* m_pclFormule = nullptr;
    EPropriete m_ePropriete;
    CXError m_clErreur;
};
