// The symbology base: what every symbology of the bar-code module shares.
// The bar-code object creates one symbology per type with a pointer back to
// itself (its settings part, ReglagesCodeBarre.h), hands it the options and
// the value, then has it generate, lay out, draw and read pictures back.
// The base splits the value into elements (characters, control words
// between "<" and ">", numeric values), keeps the options as flags, and
// offers the layout, orientation, text band and read-back helpers that the
// symbologies build on (CodeBarreBaseDessin.cpp).
#pragma once
#include <cstdint>
#include <string>

#include "barcodes/entree/ModuleBARC.h"
#include "barcodes/symbologie/ReglagesCodeBarre.h"
#include "base/containers/Tableau.h"
#include "base/platform/WinGDI.h"
#include "base/strings/TStringArray.h"
#include "base/strings/Tstring.h"

class CXError;
class IImagePNT;
class IPeintre;
class IPolice;
struct CFormatTexte;
struct CPoint2D;
struct CSizeF;

// Results of the bar-code operations (0 is success), as the module numbers them.
enum : int {
    CB_ERR_TYPE = BARCERR_TYPE_INCONNU,          // unknown type (28261)
    CB_ERR_CARACTERE = BARCERR_CARACTERE,        // invalid character, control word or value (28262, 25000)
    CB_ERR_PLACE = BARCERR_PLACE,                // the destination has no room (28269)
    CB_ERR_NON_GENERE = BARCERR_NON_GENERE,      // no symbol generated (28271), or no painter module
    CB_ERR_FACTEUR = 20,                         // text factor below 1 (25063)
    CB_ERR_POLICE = BARCERR_POLICE,              // the text font could not be made
    CB_ERR_LECTURE = BARCERR_RELECTURE,          // read-back impossible (25007)
    CB_ERR_NON_DISPONIBLE = BARCERR_NON_DISPONIBLE,  // operation not available in this module
    CB_ERR_MEMOIRE = BARCERR_MEMOIRE,            // memory exhausted while building the symbol
};

// Message numbers of the module used by the object and the base.
enum : unsigned int {
    CB_MSG_PEINTRE = BARCMSG_PEINTRE,
    CB_MSG_NON_DISPONIBLE = BARCMSG_NON_DISPONIBLE,
    CB_MSG_CARACTERE_JEU = 25000,
    CB_MSG_LECTURE = BARCMSG_RELECTURE,
    CB_MSG_FACTEUR = 25063,
    CB_MSG_TYPE = BARCMSG_TYPE_INCONNU,
    CB_MSG_CARACTERE = BARCMSG_CARACTERE,
    CB_MSG_PLACE = 28269,
    CB_MSG_NON_GENERE = 28271,
};

// Option bits of the option word.
enum : uint32_t {
    CB_OPT_TEXTE_AI = 0x100,
    CB_OPT_FORMATAGE = 0x400,
    CB_OPT_SANS_STOP = 0x1000,
    CB_OPT_BARRES_SEULES = 0x2000,
    CB_OPT_RATIO = 0x8000,  // never an option: the mask of a symbology taking a ratio
    CB_OPT_BRUT = 0x10000,
    CB_OPT_JEU_MANUEL = 0x20000,
    CB_OPT_MOTS_CONTROLE = 0x40000,
    CB_OPT_RETOURNE = 0x80000,
    CB_OPT_VERTICAL = 0x100000,
    CB_OPT_NON_PROPORTIONNEL = 0x200000,
    CB_OPT_ALIGNV_CENTRE = 0x400000,
    CB_OPT_ALIGNV_BAS = 0x800000,
    CB_OPT_ALIGNV_HAUT = 0x1000000,
    CB_OPT_ALIGNH_CENTRE = 0x2000000,
    CB_OPT_ALIGNH_GAUCHE = 0x4000000,
    CB_OPT_ALIGNH_DROITE = 0x8000000,
    CB_OPT_ALIGNV = 0x1C00000,
    CB_OPT_ALIGNH = 0xE000000,
    CB_OPT_TEXTE = 0x10000000,
    CB_OPT_CONTROLE = 0x20000000,
    CB_OPT_JEU_ETENDU = 0x40000000,
};

// Largest picture the read-back takes: 16384 pixels a side, 2^28 in all
// (the painter's own limits).
constexpr int64_t CB_LECTURE_COTE_MAX = 16384;
constexpr int64_t CB_LECTURE_PIXELS_MAX = int64_t(1) << 28;

class CCodeBarreBase {
public:
    enum eTYPECARACT : int32_t { CARACT_CARACTERE = 0, CARACT_MOT_CONTROLE = 1, CARACT_VALEUR = 2 };
    // One element of the value: a character (its code), a control word
    // (minus its identifier) or a number.
    struct stCARACT {
        eTYPECARACT eType;
        int32_t nValeur;
    };
    static_assert(sizeof(stCARACT) == 8);

    enum eCTRLCARACT : int32_t {
        CTRL_START = 1, CTRL_STOP = 2, CTRL_CENTER = 3, CTRL_NUL = 4, CTRL_FNC1 = 5, CTRL_FNC2 = 6, CTRL_FNC3 = 7,
        CTRL_FNC4 = 8, CTRL_SHIFT = 9, CTRL_CODE_A = 10, CTRL_CODE_B = 11, CTRL_CODE_C = 12, CTRL_START_A = 13,
        CTRL_START_B = 14, CTRL_START_C = 15, CTRL_ASCII = 16, CTRL_C40 = 17, CTRL_TEXT = 18, CTRL_X12 = 19,
        CTRL_EDIFACT = 20, CTRL_BASE256 = 21, CTRL_PAD = 22, CTRL_STRUCTURED_APPEND = 23,
        CTRL_READER_PROGRAMMING = 24, CTRL_05_MACRO = 25, CTRL_06_MACRO = 26, CTRL_ECI = 27, CTRL_TC_ALPHA = 28,
        CTRL_TC_LOWER = 29, CTRL_TC_MIXED = 30, CTRL_TC_PUNCTUATION = 31, CTRL_BC = 32, CTRL_NC = 33,
        CTRL_READER_INIT = 34,
    };

    explicit CCodeBarreBase(CReglagesCodeBarre* pclCodeBarre);
    CCodeBarreBase(const CCodeBarreBase&) = delete;
    CCodeBarreBase& operator=(const CCodeBarreBase&) = delete;
    virtual ~CCodeBarreBase();

    // ---- Virtual operations, in slot order ----
    virtual bool bChiffresUniquement() { return false; }
    virtual unsigned int vnGetOptionsMask() = 0;
    virtual bool vbCaractereFormatage(int) { return false; }
    virtual int vnGenereSequence() = 0;
    virtual int vnSetImage(IImagePNT*) { return 0; }
    virtual int vnSetProportionImage(double) { return 0; }
    virtual void vSetCalculRectAuto(int b) { m_bCalculRectAuto = b; }
    virtual int vnGetRectDessinCodeBarre(tagRECT& rc) {
        rc = m_rcCodeBarre;
        return 0;
    }
    // Writes the text first when the factor is not 0, then the bars.
    virtual int vnDessine(IPeintre* piPeintre, double dFacteur);
    // Places the symbol in the destination with the object's options.
    virtual int nCalculateDimensions(const tagRECT& rc, unsigned int dwOptions);
    virtual int vnGetRectangleMin(int& nLargeur, int& nHauteur) = 0;
    virtual int vnGetLargeurDessin() { return m_rcCodeBarre.right - m_rcCodeBarre.left; }
    // -1: no vertical alignment.
    virtual int vnGetHauteurDessin() { return m_rcCodeBarre.bottom - m_rcCodeBarre.top; }
    // Reads `nHauteur` rows of `nLargeur` pixel values back into a text.
    virtual int vnLire(CTString* psTexte, const int* pnPixels, int nHauteur, int nLargeur, int nMode);
    virtual int vnGetPossibleMatrixDimensions(CTString* psListe) {
        psListe->Vide();
        return 0;
    }
    virtual double vfGetDefaultRatio() { return 0.0; }
    virtual double vfGetDefaultRowHeight() { return 0.0; }
    virtual int _vnIsValidValue(int* pnValeur, const wchar_t* pszToken);
    virtual int _vnUpdateDimensions() = 0;
    virtual int _vnDimensionMinBarre() { return 1; }
    virtual int _vnEcrireChaine(IPeintre* piPeintre, IPolice* piPolice, double dFacteur);
    virtual void _vSetErrorPoliceCreationFailed(CXError* pclErreur);
    virtual int _vnDessineBarres(IPeintre* piPeintre, double dFacteur) = 0;
    virtual int _vnGetHauteurMargePoliceBarre();
    virtual int _vnRetrieveLargeurBarre(int* pnModule, const int* pnPixels, tagRECT* prcTrouve);
    virtual int _vnRetrieveHauteurLigne(int* pnHauteur, int nModule, const int*, tagRECT*) {
        *pnHauteur = nModule;
        return 0;
    }
    virtual int _vnInitMatrixDimensions(int, int, tagRECT*) { return CB_ERR_LECTURE; }
    virtual int _vnReadMatrix(int, int, const int*, tagRECT*) { return CB_ERR_LECTURE; }
    virtual int _vnCommentReadMatrix(CTString* psTexte, int nMode);

    // ---- Options and value ----
    void SetOptions(unsigned int dwOptions);
    // Splits the value into elements; 0 or an error number. The value is
    // not copied: it must outlive the symbology (it is the object's text).
    int nSetChaine(const wchar_t* pszValeur);
    bool bSequenceGeneree() const { return m_bSequenceGeneree != 0; }
    double dSetFacteurPolice(double d) {
        const double dAncien = m_dFacteurPolice;
        m_dFacteurPolice = d;
        return dAncien;
    }

    // ---- Elements ----
    // The walk of nSetChaine over the value: elements appended, the text
    // without control words gathered in sTexte.
    int _nDecoupeValeur(std::wstring& sTexte);
    int _nAjouteCaract(const wchar_t* pszToken, eTYPECARACT eType);
    int _nInsereCaract(const wchar_t* pszToken, eTYPECARACT eType, int nIndice);
    int _nGetCaract(stCARACT* pst, const wchar_t* pszToken, eTYPECARACT eType);
    int _nGetCtrlWordValue(stCARACT* pst, const wchar_t* pszMot);
    static bool _bIsCtrlWord(stCARACT st, eCTRLCARACT eId) {
        return st.eType == CARACT_MOT_CONTROLE && st.nValeur == -static_cast<int>(eId);
    }
    static const wchar_t* _pszGetCtrlWordName(int nValeur);
    const wchar_t* _pszGetCaract(const stCARACT* pst, const stCARACT* pstSuivant);
    int _nInvalidCaract(stCARACT st);
    int _nInvalidCaract(const wchar_t* pszToken);
    int _nGetValueLatin1(unsigned char* pby, stCARACT st);
    int _nGetValueBinary(int* pn, stCARACT st);
    double _fGetRatio();
    double _fGetRowHeight();

    static bool _bEstUnChiffre(stCARACT st) { return st.eType == CARACT_CARACTERE && st.nValeur >= '0' && st.nValeur <= '9'; }
    static bool _bExtendedASCII(stCARACT st) { return st.eType == CARACT_CARACTERE && st.nValeur > 127; }
    static bool _bMajuscule(stCARACT st) { return st.eType == CARACT_CARACTERE && st.nValeur >= 'A' && st.nValeur <= 'Z'; }
    static bool _bMinuscule(stCARACT st) { return st.eType == CARACT_CARACTERE && st.nValeur >= 'a' && st.nValeur <= 'z'; }
    // True for an element that is not a character too.
    static bool _bUnprintable(stCARACT st) { return st.eType != CARACT_CARACTERE || (st.nValeur >= 0 && st.nValeur <= 31); }
    static bool _bPonctuation(stCARACT st) {
        const int c = st.nValeur;
        return st.eType == CARACT_CARACTERE && ((c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 95));
    }
    static int _nGetChiffre(stCARACT st) { return st.nValeur - 48; }

    void ShiftRectToRight(int d) { m_rcCodeBarre.left += d, m_rcCodeBarre.right += d; }
    void ShiftRectToBottom(int d) { m_rcCodeBarre.top += d, m_rcCodeBarre.bottom += d; }

    // ---- Layout (CodeBarreBaseDessin.cpp) ----
    int _nSetRect(const tagRECT& rc);
    int _nDimensionMin();
    int _nVerifMajLargeurBarre();
    void _MajDimRect(int n);
    int _nMajDimensionMatriceCarre(int n, int nZone);
    // The smallest side a square matrix of n modules with its quiet zone of
    // nZone modules on each side takes: every module at its smallest width.
    int _nCoteMinMatriceCarre(int n, int nZone) { return (n + 2 * nZone) * _vnDimensionMinBarre(); }
    int _nMajDimensionMatriceRectangulaire(int nModulesLargeur, int nModulesHauteur);
    int _PrepareRelOriginRect(tagRECT& rcCadre, long& nHauteurTexte, double dFacteur);
    void _CalcRelOriginRect(tagRECT* prc, const tagRECT& rcCadre, long c);
    void _CalcRelOriginPoint(tagPOINT* ppt, const tagRECT& rcCadre, long c);
    int _nDrawRelOriginRect(tagRECT rc, tagRECT rcCadre, long c, IPeintre* piPeintre);
    static void _Rotate90(tagRECT rcCadre, tagRECT& rc);
    static void _Rotate180(tagRECT rcCadre, tagRECT& rc);
    static void _Rotate270(tagRECT rcCadre, tagRECT& rc);

    // ---- Text band ----
    int _nGetHauteurPolice(double dFacteur);
    int _nEcrireChaine(IPeintre* piPeintre, double dFacteur);
    IPolice* _hCreateFont(IPeintre* piPeintre, double dFacteur, int* pbHauteurVide, const wchar_t* pszExemple,
                          int nLongueurMax);
    int _nTextOut(const wchar_t* pszTexte, double dFacteur, IPolice* piPolice, IPeintre* piPeintre, tagRECT rc,
                  int bVertical, int bRetourne);
    void _DessineTexte(IPeintre* piPeintre, IPolice* piPolice, const CFormatTexte& clFormat, const wchar_t* pszTexte,
                       const CPoint2D& pt);
    static void _CalculeTailleTexte(IPeintre* piPeintre, IPolice* piPolice, const wchar_t* pszTexte, CSizeF& clTaille);

    // ---- Read-back ----
    int _nRetrieveDimension(tagRECT* prcTrouve, const int* pnPixels);
    // The pixel at column x of row y of the picture being read; -1 outside it.
    int _nPixel(const int* pnPixels, int x, int y) const;

    // ---- Data ----
    const wchar_t* m_pszChaine = L"";
    CTString m_sTexte;
    CTTableau<stCARACT> m_tabCaract;
    CTStringArray m_tabTexteCaract;
    CReglagesCodeBarre* m_pclCodeBarre;
    tagRECT m_rcCodeBarre = {0, 0, 0, 0};
    int32_t m_nCouleurPixel = 0;
    int32_t m_nLargeurBarre = 0;
    int32_t m_bSequenceGeneree = 0;
    int32_t m_bAjouteCaractereVerification = 0;
    int32_t m_bJeuEtendu = 0;
    int32_t m_bProportionnel = 0;
    int32_t m_bBarresSeules = 0;
    int32_t m_bSansStop = 0;
    int32_t m_bSansControle = 0;
    int32_t m_bVertical = 0;
    int32_t m_bRetourne = 0;
    int32_t m_bMotsDeControle = 0;
    int32_t m_bJeuManuel = 0;
    int32_t m_bBrut = 0;
    int32_t m_bCaracteresFormatage = 0;
    int32_t m_bTexteAI = 0;
    int32_t m_bCalculRectAuto = 0;
    int32_t m_bMesureTexte = 0;
    wchar_t m_szCaract[3] = {0, 0, 0};
    int32_t m_nNbRow = 0;
    int32_t m_nNbCol = 0;
    CTString m_sNomPolice;
    double m_dFacteurPolice = 1.0;

private:
    int _nAjouteElement(const stCARACT& st, const wchar_t* pszToken, int nIndice);
};
