// CFonctionToChar, the node of TO_CHAR(value [, model [, nls]]), and the
// analysis of the date format models ('DD-MON-YYYY', 'fmDay, DDth Month YYYY', ...) into the
// compact block CDateParsing, and of the number format models ('999,999.99',
// 'S0000', 'L99G999D99', '9.99EEEE', 'FMRN', 'XXXX') into the record
// CNumberParsing, which the formatters read for every row.
//
// The model is analysed once, at the statement's check; the block lives with
// the node until it is destroyed and is copied with it. The node holds one
// model at a time: storing a date model drops a number model and the reverse.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/abi/INQUtil.h"
#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstr.h"
#include "sql/expressions/OpExpression.h"

class CFonctionToChar : public COpExpression {
public:
    // The node's kind: 143 with a number model (and before the check), 144
    // with a date model.
    static constexpr eOPEXPRESSION OPTO_CHAR_NOMBRE = static_cast<eOPEXPRESSION>(143);
    static constexpr eOPEXPRESSION OPTO_CHAR_DATE = static_cast<eOPEXPRESSION>(144);

    // Codes of the elements of a date model. DATE_FXFM and DATE_AUCUN are
    // answers of the keyword lookup only and never stored.
    enum eFORMATDATE : uint8_t {
        DATE_AD = 0,        // AD, BC
        DATE_AD_POINTS,     // A.D., B.C.
        DATE_AM,            // AM, PM
        DATE_AM_POINTS,     // A.M., P.M.
        DATE_CC,
        DATE_SCC,
        DATE_D,
        DATE_DAY,
        DATE_DD,
        DATE_DDD,
        DATE_DY,
        DATE_FF,            // one precision byte in the literal area
        DATE_HH,            // HH, HH12
        DATE_HH24,
        DATE_IW,
        DATE_IYYY,
        DATE_IYY,
        DATE_IY,
        DATE_I,
        DATE_J,
        DATE_MI,
        DATE_MM,
        DATE_MON,
        DATE_MONTH,
        DATE_Q,
        DATE_RM,
        DATE_SS,
        DATE_SSSSS,
        DATE_Y_YYY,         // Y,YYY
        DATE_YEAR,
        DATE_SYEAR,
        DATE_SYYYY,
        DATE_YYYY,
        DATE_YYY,
        DATE_YY,            // YY, RR
        DATE_Y,
        DATE_WW,
        DATE_W,
        DATE_X,
        DATE_LITTERAL,      // quoted text, or one punctuation or space character
        DATE_FXFM,
        DATE_AUCUN,
    };
    // How the letters of a name are written: as the keyword's first two letters.
    enum eCASSE : uint8_t { CASSE_MAJUSCULES = 0, CASSE_MINUSCULES = 1, CASSE_INITIALE = 2 };

    // The analysed date model: this head, then the elements (two bytes each,
    // in model order), then the literal area: every literal's text as a
    // zero-terminated string of 4-byte characters, and one precision byte
    // (1 to 9) for every FF, in element order. Nothing in the area is
    // aligned: it is read byte by byte.
    class CDateParsing {
    public:
        class CFormatDate {
        public:
            eFORMATDATE eGetCode() const { return static_cast<eFORMATDATE>(m_nCodeCasse & 0x3F); }
            eCASSE eGetCasse() const { return static_cast<eCASSE>(m_nCodeCasse >> 6); }
            // ILocalizedSymbols::eNUMBER_FORMAT: 0 none, 1 TH, 3 SP, 5 SPTH.
            int nGetEpellation() const { return m_nEpellation & 0x0F; }
            void Set(eFORMATDATE eCode, eCASSE eCasse, int nEpellation) {
                m_nCodeCasse = static_cast<uint8_t>((eCode & 0x3F) | (eCasse << 6));
                m_nEpellation = static_cast<uint8_t>(nEpellation & 0x0F);
            }

        private:
            uint8_t m_nCodeCasse = 0;
            uint8_t m_nEpellation = 0;
        };

        // A block with room for nElements elements and nOctetsLitteraux bytes
        // of literals, all zero; null when memory is short.
        static CDateParsing* pclCree(uint32_t nElements, int nOctetsLitteraux);
        static void Detruit(CDateParsing* pcl);
        // A new block holding the same bytes; null when memory is short.
        CDateParsing* pclDuplique() const;

        uint32_t nGetNbElements() const { return m_nElements; }
        const CFormatDate* pGetElements() const { return reinterpret_cast<const CFormatDate*>(this + 1); }
        CFormatDate* pGetElements() { return reinterpret_cast<CFormatDate*>(this + 1); }
        const unsigned char* pGetLitteraux() const {
            return reinterpret_cast<const unsigned char*>(this + 1) + 2 * static_cast<std::size_t>(m_nElements);
        }
        unsigned char* pGetLitteraux() {
            return reinterpret_cast<unsigned char*>(this + 1) + 2 * static_cast<std::size_t>(m_nElements);
        }
        // Bytes of the elements and the literal area.
        int nGetTaille() const { return m_nTaille; }

        // Sets (never clears) the flags of the NLS values the model needs: the
        // date language for names and spelled-out numbers, the numeric
        // characters for Y,YYY and X.
        void NeedNLS(int& bLangue, int& bNumerique) const;

        int m_nTaille = 0;
        uint32_t m_nElements = 0;
        int m_bUnicode = 0;     // the result must stay Unicode text
        int m_bFillMode = 0;    // FM somewhere in the model
        uint8_t m_nLargeurDay = 0;    // full day names are padded to this width
        uint8_t m_nLargeurDy = 0;
        uint8_t m_nLargeurMonth = 0;
        uint8_t m_nLargeurMon = 0;
    };

    // The analysed number model: this head, then the integer part of the
    // model ('9', '0', ',' and 'g') reversed, as a zero-terminated 8-bit text.
    class CNumberParsing {
    public:
        // Decimal element: bits 0-2 of the first byte.
        enum eDECIMALE : uint8_t {
            DECIMALE_AUCUNE = 0, DECIMALE_POINT, DECIMALE_D, DECIMALE_C, DECIMALE_L, DECIMALE_U,
        };
        // Sign element: bits 3-5 of the first byte.
        enum eSIGNE : uint8_t {
            SIGNE_AUCUN = 0, SIGNE_MI_FIN, SIGNE_MI_DEBUT, SIGNE_PR, SIGNE_S_FIN, SIGNE_S_DEBUT,
        };
        // Currency element at an end of the model: bits 0-2 of the second byte.
        enum eMONNAIE : uint8_t {
            MONNAIE_AUCUNE = 0, MONNAIE_C_DEBUT, MONNAIE_U_DEBUT, MONNAIE_L_DEBUT,
            MONNAIE_C_FIN, MONNAIE_U_FIN, MONNAIE_L_FIN,
        };
        // The other bits of the second byte.
        static constexpr uint8_t GENRE_B = 0x08, GENRE_EEEE = 0x10, GENRE_EEEE_ZERO = 0x20, GENRE_HEXA = 0x40,
                                 GENRE_HEXA_MINUSCULES = 0x80;
        // The bits of the modes byte.
        static constexpr uint8_t MODE_RN = 0x01, MODE_RN_MINUSCULES = 0x02, MODE_FM = 0x04, MODE_DOLLAR = 0x08;

        // A record with an integer model of nLongueur characters (its
        // terminator added), all counts 0; null when memory is short.
        static CNumberParsing* pclCree(int nLongueur);
        static void Detruit(CNumberParsing* pcl);
        // A new record with the same fields, sharing the currency strings.
        CNumberParsing* pclDuplique() const;

        eDECIMALE eGetDecimale() const { return static_cast<eDECIMALE>(m_nDecimaleSigne & 0x07); }
        eSIGNE eGetSigne() const { return static_cast<eSIGNE>((m_nDecimaleSigne >> 3) & 0x07); }
        eMONNAIE eGetMonnaie() const { return static_cast<eMONNAIE>(m_nMonnaieGenres & 0x07); }
        bool bGenre(uint8_t nBit) const { return (m_nMonnaieGenres & nBit) != 0; }
        bool bMode(uint8_t nBit) const { return (m_nModes & nBit) != 0; }
        const char* pszGetModeleEntier() const { return reinterpret_cast<const char*>(this + 1); }
        char* pszGetModeleEntier() { return reinterpret_cast<char*>(this + 1); }
        int nGetLongueurModeleEntier() const { return m_nLongueurModele; }

        // Sets (never clears) the flags of the NLS values the model needs: the
        // numeric characters for D and G, the local currency for L and U,
        // the ISO currency for C.
        void NeedNLS(int& bNumerique, int& bMonnaie, int& bMonnaieISO) const;

        uint8_t m_nDecimaleSigne = 0;
        uint8_t m_nMonnaieGenres = 0;
        uint8_t m_nModes = 0;
        uint8_t m_bUnicode = 0;             // number results are always 8-bit text
        int m_nChiffresV = 0;               // 9s after V: the value is scaled by 10 to this power
        int m_nDecimalesAffichees = 0;      // decimals always written
        int m_nPositionsDecimales = 0;      // digit positions after the decimal element
        int m_nPositionsZero = 0;           // zero-filled integer positions
        int m_nPositionsEntieres = 0;       // integer digit positions
        int m_nLongueurModele = 0;          // characters of the integer model
        CXYString<wchar_t> m_sMonnaieLocale;  // filled by the NLS step
        CXYString<wchar_t> m_sMonnaieISO;
    };

    // The node over its value, its model and its NLS operand (the last two
    // may be null); each operand takes one reference.
    CFonctionToChar(COpExpression* pclValeur, COpExpression* pclModele, COpExpression* pclNLS,
                    ICommandeForOp* piRequete);
    // An empty node for a context copy (and for formatting alone).
    CFonctionToChar();
    ~CFonctionToChar() override;

    // ---- The node ----
    CAny* pclGetValeur() override { return m_pclValeur; }
    // 16 when the date model's result must stay Unicode text, else 19.
    uint16_t vwGetKLType(CCorrecteurSql* pclCorrecteur) override;
    // Value, model, NLS operand.
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    // The model's largest text, in bytes, terminator included.
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void InitializeIntegerAndDecimalPart(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override {}
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    // Checks the operands, then chooses and analyses the model and reads the
    // NLS parameters: errors 56, 58 and 59 at the TO_CHAR token.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // The value written by the model as text; a NULL value gives NULL.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionToChar* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    COpExpression* pclGetNLS() const { return m_pclNLS; }
    // Chooses the model by the value's type and analyses it: false (error
    // 58 raised) when the type takes no model or the model is invalid.
    bool __bVerifieFormat(CCorrecteurSql* pclCorrecteur);
    // The NLS step on the NLS operand's text: false (error 59 raised) on
    // invalid parameters.
    bool __bVerifieNLS(CCorrecteurSql* pclCorrecteur);
    // The kind, separators, symbols and a copy of the model of pclSource.
    void __CopieMemberFrom(const CFonctionToChar* pclSource);

    // Analyses a date model; on success the new block replaces the node's
    // model and the answer is true. False for an invalid model (the model in
    // place is kept).
    bool __bParseFormatDate(const CXYString<wchar_t>& sModele);
    // The model of TO_CHAR of a date, a time or a date-time without one.
    void __DefaultDateFormat();
    // Whether the date model writes anything out in words (YEAR, SYEAR, a
    // SP suffix or a TH suffix).
    bool __bDateFormatHasSpelledOut() const;
    // Largest size in bytes of a text written by the date model, terminator
    // included.
    int __nGetTaillePhysiqueDate() const;

    // Analyses a number model; on success the new record replaces the node's
    // model and the answer is true. False for an invalid model.
    bool __bParseFormatNumber(const CXYString<wchar_t>& sModele);
    // The model of TO_CHAR of a number or a text without one: fill mode,
    // 1000 integer and 1000 decimal positions.
    void __DefaultNumberFormat();
    // Largest size in bytes of a text written by the number model,
    // terminator included.
    int __nGetTaillePhysiqueNumber() const;

    // ---- Date formatting ----
    // The date-time written by the node's date model.
    CXYString<wchar_t> __FormatDate(const CDateTime& clDate) const;
    // Appends a number for an element: spelled out when the element has a
    // spell-out kind, else its digits in the width (zeros in front, none in
    // fill mode) with the truncation.
    void __FormatDateInteger(CXYString<wchar_t>& s, const CDateParsing::CFormatDate* pe, int nValeur, int nLargeur,
                             CXYString<wchar_t>::eREMPLISSAGE eRemplissage,
                             CXYString<wchar_t>::eTRONCATION eTroncation) const;
    // The same, the digits never padded.
    void __FormatDateInteger(CXYString<wchar_t>& s, const CDateParsing::CFormatDate* pe, int nValeur) const;
    // A day name (1 Sunday to 7 Saturday) and a month name (1 to 12), padded
    // to the model's width outside fill mode; empty outside the ranges.
    CXYString<wchar_t> __csGetDayOfWeek(unsigned nJour, int bAbrege, ILocalizedSymbols::eSYMBOL_CASE eCasse) const;
    CXYString<wchar_t> __csGetMonth(unsigned nMois, int bAbrege, ILocalizedSymbols::eSYMBOL_CASE eCasse) const;
    // A number spelled out by the localized symbols; without them its digits.
    CXYString<wchar_t> __csSpelledOut(int nValeur, ILocalizedSymbols::eNUMBER_FORMAT eFormat,
                                      ILocalizedSymbols::eSYMBOL_CASE eCasse) const;

    // ---- Number formatting ----
    enum eFORMATCASE : int { FORMATCASE_MAJUSCULES = 0, FORMATCASE_MINUSCULES = 1 };
    // 1 to 3999 in Roman numerals; any other value gives 15 '#'.
    static CXYString<wchar_t> __IntegerToRoman(int nValeur, eFORMATCASE eCasse);
    // A value's decimal text ("-1234.5") written by a digit model (no EEEE,
    // X or RN), up to the sign: bZero is set when it writes zero. Text that
    // is no plain decimal, or too many digits, gives the overflow '#'s.
    CXYString<wchar_t> __FormatNumberDecimalTexte(const char* pszValeur, int& bZero) const;
    // Then the currency at an end of the model.
    void __FormatNumberCurrency(CXYString<wchar_t>& s) const;
    // A value written by the number model: by its kind, then the currency,
    // blank-when-zero and fill mode. bZero is set only when blank-when-zero
    // empties the text under fill mode.
    CXYString<wchar_t> __FormatNumber(CAny& clValeur, int& bZero) const;
    // One kind each, up to the currency; bZero is set for a zero value.
    CXYString<wchar_t> __FormatNumberDecimal(CAny& clValeur, int& bZero) const;
    CXYString<wchar_t> __FormatNumberEEEE(CAny& clValeur, int& bZero) const;
    CXYString<wchar_t> __FormatNumberHexa(CAny& clValeur, int& bZero) const;
    CXYString<wchar_t> __FormatNumberRoman(CAny& clValeur, int& bZero) const;
    // A mantissa and exponent "d.dddE+xx" brought to the model's decimal
    // positions, rounded half up.
    void __FormatPrecisionEEEE(CXYString<wchar_t>& s) const;
    // The value as an unsigned 64-bit integer (reals rounded half up);
    // *pbInvalide is set for a negative, NULL or unreadable value.
    static uint64_t nAnyToUnsignedInteger(const CAny& clValeur, int* pbInvalide);

    // ---- NLS parameters ----
    // Looks up one parameter NAME = value (or NAME = 'value') in the NLS
    // text, the name in any case; false on a syntax error. bDonne is set and
    // sValeur filled only when the name occurs.
    static bool __bNLSValue(const CXYString<wchar_t>& sTexte, const wchar_t* pszNom, int& bDonne,
                            CXYString<wchar_t>& sValeur);
    // Completes the node and its model from the NLS text (null: none) and,
    // when the model needs them, the engine's localized symbols: separators,
    // currencies, name widths and the Unicode result flag. False where the
    // check reports error 59: a syntax error, NLS_NUMERIC_CHARACTERS not of
    // two characters, an unknown language or territory that is needed.
    bool __bAppliqueNLS(const CXYString<wchar_t>* psNLS);
    // The engine's Unicode manager, or null.
    static IUnicodeManager* __piGetUnicodeManager();

    void SetSeparateurs(wchar_t cDecimal, wchar_t cGroupe) {
        m_cSeparateurDecimal = cDecimal;
        m_cSeparateurGroupe = cGroupe;
    }
    wchar_t cGetSeparateurDecimal() const { return m_cSeparateurDecimal; }
    wchar_t cGetSeparateurGroupe() const { return m_cSeparateurGroupe; }
    ILocalizedSymbols* piGetSymboles() const { return m_piSymboles; }

    const CDateParsing* pclGetModeleDate() const { return m_pclModeleDate; }
    CDateParsing* pclGetModeleDate() { return m_pclModeleDate; }
    const CNumberParsing* pclGetModeleNombre() const { return m_pclModeleNombre; }
    CNumberParsing* pclGetModeleNombre() { return m_pclModeleNombre; }

    // ---- Pieces of the model analysis ----
    // The code of the first keyword that matches at the position, which is
    // moved past it; DATE_AUCUN with the position left when none matches.
    static eFORMATDATE __eGetDateKeyWord(const wchar_t*& p);
    // A spell-out suffix at the position, any case: SPTH or THSP 5, SP 3, TH 1
    // (the position moved past it), else 0.
    static int __eParseSpellOut(const wchar_t*& p);
    // The case of a keyword from its first two characters.
    static eCASSE __eParseCase(const wchar_t* p);

private:
    void _LibereModeles();
    void __Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                 CTabValParser* pclValeurs) const;

    COpExpression* m_pclNLS = nullptr;  // one reference held
    CDateParsing* m_pclModeleDate = nullptr;
    CNumberParsing* m_pclModeleNombre = nullptr;
    wchar_t m_cSeparateurDecimal = L'.';
    wchar_t m_cSeparateurGroupe = L',';
    ILocalizedSymbols* m_piSymboles = nullptr;  // one reference held
};

static_assert(sizeof(CFonctionToChar::CDateParsing) == 20, "the head of the date block");
static_assert(sizeof(CFonctionToChar::CDateParsing::CFormatDate) == 2, "an element is two bytes");
