// CFonctionToChar, TO_CHAR(value [, model [, nls]]): the analysis of the
// date format models ('DD-MON-YYYY', 'fmDay, DDth Month YYYY', ...) into the
// compact block CDateParsing that the formatter walks for every row.
//
// The model is analysed once, at the statement's check; the block lives with
// the node until it is destroyed and is copied with it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/strings/kldstr.h"

class CFonctionToChar {
public:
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

    CFonctionToChar();
    ~CFonctionToChar();
    CFonctionToChar(const CFonctionToChar&) = delete;
    CFonctionToChar& operator=(const CFonctionToChar&) = delete;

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

    const CDateParsing* pclGetModeleDate() const { return m_pclModeleDate; }
    CDateParsing* pclGetModeleDate() { return m_pclModeleDate; }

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
    CDateParsing* m_pclModeleDate = nullptr;
};

static_assert(sizeof(CFonctionToChar::CDateParsing) == 20, "the head of the date block");
static_assert(sizeof(CFonctionToChar::CDateParsing::CFormatDate) == 2, "an element is two bytes");
