// Input masks: the object an edit control, a table column, a calendar or a
// caption holds to turn stored values into displayed text and back, and to
// police what the user types. CMasque is the abstract base of every kind
// (dates and times, relative dates, durations, numbers, predefined texts):
// it fixes the virtual operations a holder calls and their defaults, keeps
// the language information and code page handed to the mask, reads the
// regional parameters, and creates each kind through its static factory.
//
// Masks run on their holder's thread (the GUI thread). The regional
// parameter table and the other statics of the masks are process-wide and
// not locked: they are written only at start-up or from the GUI thread.
#pragma once
#include <cstdint>

class CAny;
class CTString;
class CObjetAPCode;
class IInfoLangue;
class CMasqueDateHeure;
class CMasqueDateHeureRelatif;
class CMasqueDuree;
class CMasqueNumerique;
class CMasqueTextePredefini;
class CMosaMasqueDeSaisie;
class CMasqueHexadecimal;
class CMasqueTexteUser;
class CXError;

// The kind of a predefined text mask; its values are defined with the
// predefined text masks (MasqueTextePredefini.h).
enum EMASQUETEXTE : int;
// The error texts a numeric mask asks its holder for (0: the text shown in
// place of a number that does not fit); defined with the numeric masks.
enum eCHAINEERREUR : int;

class CMasque {
public:
    // The message a holder shows when a value does not fit, unless the kind
    // gives its own.
    static constexpr int ID_RES_ERREUR_DEFAUT = 5851;
    // A pattern mask whose pattern is empty or does not compile.
    static constexpr unsigned ERR_MOTIF_MASQUE = 10138;
    // Maximum input length of a mask that sets none.
    static constexpr int32_t MAX_INPUT_CHAR_ILLIMITE = 2147483647;

    // The regional parameters the masks read (_GetWinIntlParam).
    enum eLOCALE_PARAMETRE : int {
        eLOCALE_NB_DECIMALE_MONETAIRE = 0,  // decimals of currency amounts (0: the system's)
        eLOCALE_POSITION_SYMBOLE = 1,       // currency symbol in positive amounts
        eLOCALE_NB_DECIMALE = 2,            // decimals of numbers (0: the system's)
        eLOCALE_SYMBOLE_MONETAIRE = 3,      // currency symbol
        eLOCALE_SEP_DECIMAL = 4,            // decimal separator
        eLOCALE_FORMAT_DATE_COURT = 5,      // short date format
        eLOCALE_SEP_MILLIER = 6,            // thousands separator
        eLOCALE_FORMAT_HEURE = 7,           // time format
        eLOCALE_ORDRE_NEGATIF_MONETAIRE = 8,  // order of negative amounts (0: parentheses)
        eLOCALE_NB_PARAMETRE = 9
    };

    // One entry of the regional parameter table: an override text and
    // whether it is set.
    struct STLocaleParametre {
        wchar_t szValeur[16];
        bool bDefini;
    };

    CMasque() = default;
    CMasque(const CMasque&) = delete;
    CMasque& operator=(const CMasque&) = delete;
    // Releases the language information.
    virtual ~CMasque();

    // The mask imposes nothing (the holder then treats the text as free).
    virtual bool bEstVide() const = 0;
    // The display text of a stored value; pclAppelant, when given, receives
    // the mask's warnings.
    virtual void Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode* pclAppelant) const = 0;
    // Bounds of the holder's value.
    virtual void vSetMinMax(const CAny& clMin, const CAny& clMax);
    // The text is acceptable as input in progress / as complete input.
    virtual bool bEstValideEnSaisie(const wchar_t* pszTexte);
    virtual bool bEstValide(const wchar_t* pszTexte);
    // The input-mode text of a stored value.
    virtual void FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) = 0;
    // The text after the user changed it.
    virtual void ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) = 0;
    // A keystroke: the typed character (which the mask may replace), the
    // selection (start and end equal for a caret) and the holder's text.
    // Answers whether the keystroke is accepted. With *pbGere set to
    // non-zero the mask has rewritten the text and the selection itself and
    // the holder only shows them; otherwise the holder inserts the
    // character.
    virtual bool vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte,
                                 int* pbGere, CObjetAPCode* pclAppelant) = 0;
    // The mask handles the Delete and Backspace keys itself.
    virtual bool bWantGestionSaisieDEL() const;
    // Delete (bRetourArriere 0) or Backspace: true when handled.
    virtual bool bGestionSaisieDEL(int bRetourArriere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte);
    // The maximum input length.
    virtual int nGetMaxInputChar() const;
    // The mask is a user text mask.
    virtual bool vbEstSaisieTexteUser55() const;
    // The text to insert for a paste (by default the pasted text as it is).
    virtual bool vbReformatePourColler(const wchar_t* pszColle, CTString* psSortie, CTString& sTexteCourant,
                                       int nCurseur);
    // Separate mask texts for input mode and display.
    virtual void vSetMasquePourSaisieEtAff(const wchar_t* pszMasqueSaisie, const wchar_t* pszMasqueAffichage);
    // Stores the code page and a reference on the language information
    // (taken before the previous one is released). Holders pass flag 4
    // always; flags 1 and 2 belong to the numeric mask. Every kind calls
    // this base first.
    virtual void vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage);
    // The predefined text kind (74 for the relative date mask).
    virtual int eGetTypeMaskTexte() const;
    // The mask is a phone-number kind.
    virtual bool vbGetTypeMaskTelephone() const;
    // The mask uses what the older mask format cannot express, and the
    // nearest mask in that format.
    virtual bool bMasqueNonSupporteEnYQ9VI30() const;
    virtual void GetMasqueCompatibleYQ9VI30(CTString* psSortie) const;
    // The holder must check the text after every keystroke.
    virtual bool vbControleSaisieContinu() const;
    // The message the holder shows when a value does not fit.
    virtual int vnGetIDResErreur() const;
    // The mask text in effect once predefined names are resolved.
    virtual bool bvGetValeurMasqueEffectif(CTString* psSortie);
    virtual CMasqueDateHeure* pclCastToMasqueDate();
    virtual CMasqueNumerique* vpclCastToMasqueNumerique();
    virtual CMosaMasqueDeSaisie* vpclCastToCMosaMasqueDeSaisie();

    // Factories: each returns a new heap object that the caller owns (out
    // of memory throws std::bad_alloc). Each is defined with its kind. The
    // stored format may be null (the kind's default).
    static CMasqueDateHeure* pclGetNewMasqueDate(const wchar_t* pszMasque, const wchar_t* pszFormatStockage);
    static CMasqueDateHeure* pclGetNewMasqueHeure(const wchar_t* pszMasque, const wchar_t* pszFormatStockage);
    static CMasqueDateHeureRelatif* pclGetNewMasqueDateHeureRelatif(const wchar_t* pszMasque,
                                                                     const wchar_t* pszFormatStockage);
    static CMasqueDuree* pclGetNewMasqueDuree(const wchar_t* pszMasque, const wchar_t* pszFormatStockage);
    static CMasqueNumerique* pclGetNewMasqueNumerique(const wchar_t* pszMasque,
                                                      const wchar_t* (*pfnTexteErreur)(eCHAINEERREUR));
    static CMasqueTextePredefini* pclGetNewMasqueTexte(EMASQUETEXTE eType);
    // The hexadecimal mask of a mask text; the return format may be null
    // (the mask text shows the digits).
    static CMasqueHexadecimal* pclGetNewMasqueHexadecimal(const wchar_t* pszMasque, const wchar_t* pszFormat);
    // The user text mask of a mask text of placeholders and fixed characters.
    static CMasqueTexteUser* pclGetNewMasqueTexte(const wchar_t* pszMasque);
    // A text mask whose input pattern is the application's pattern (the
    // whole typed text must match it); null with error 10138 in pclErreur
    // (when given) for an empty pattern or one that does not compile.
    static CMasqueTextePredefini* pclGetNewMasqueUserRegExp(const wchar_t* pszMotif, CXError* pclErreur);

    // The regional parameter e: its override when set, else pszDefaut.
    static void _GetWinIntlParam(eLOCALE_PARAMETRE e, const wchar_t* pszDefaut, CTString* psSortie);
    // The same with the default the masks pass for e (the values in effect:
    // no operation sets an override).
    static void _GetWinIntlParam(eLOCALE_PARAMETRE e, CTString* psSortie);
    static const wchar_t* pszGetDefautWinIntlParam(eLOCALE_PARAMETRE e);

    // A character above 126 becomes its form without accent (true); any
    // other is left as it is (false).
    static bool _bSupprimeAccent(int* pnCaractere);

    IInfoLangue* piGetInfoLangue() const { return m_piInfoLangue; }
    unsigned nGetCodePage() const { return m_nCodePage; }

protected:
    int32_t m_nMaxInputChar = MAX_INPUT_CHAR_ILLIMITE;
    uint32_t m_nColler = 0;  // set by the numeric mask's paste reformatting
    int32_t m_nIDResErreur = ID_RES_ERREUR_DEFAUT;
    IInfoLangue* m_piInfoLangue = nullptr;  // counted reference, or null
    uint32_t m_nCodePage = 0;  // for 8-bit conversions (regular expressions)

    // Per parameter an override text; never written, so the defaults of
    // the callers are in effect.
    static STLocaleParametre m_tabLocaleParametreCache[eLOCALE_NB_PARAMETRE];
};
