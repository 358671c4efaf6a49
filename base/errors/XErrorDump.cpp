// The text dump of an error object: the parts a selection asks for, in six
// groups separated by an empty line, each part's line taken from the
// module's messages.
#include <cstdarg>

#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"

namespace {
// Message numbers of the dump.
enum : unsigned {
    DMP_NIVEAU_AUTRE = 25311,
    DMP_TRAITEMENT = 25770,
    DMP_MODULE = 28842,
    DMP_MODULE_ABSENT = 28843,
    DMP_CONTEXTE = 28844,
    DMP_TRAITEMENT_LIGNE = 28845,
    DMP_FONCTION = 28846,
    DMP_NIVEAU_AUCUNE = 28847,
    DMP_NIVEAU_NONFATALE = 28848,
    DMP_NIVEAU_FATALE = 28849,
    DMP_NIVEAU = 28850,
    DMP_CODE = 28851,
    DMP_CODE55 = 28852,
    DMP_CODE_SYSTEME = 28853,
    DMP_CODE_SYSTEME_ABSENT = 28854,
    DMP_MESSAGE_SYSTEME = 28855,
    DMP_MESSAGE_SYSTEME_ABSENT = 28856,
    DMP_MESSAGE = 28857,
    DMP_MESSAGE_ABSENT = 28858,
    DMP_DEBUG = 28859,
    DMP_DEBUG_ABSENT = 28860,
    DMP_INFOS = 28861,
    DMP_INFOS_ABSENT = 28862,
    DMP_DETAIL = 28863,
    DMP_DETAIL_ABSENT = 28864,
    DMP_SOUS_ERREUR = 28865,
};

bool bVide(const wchar_t* psz) { return !psz || !psz[0]; }

// Builds the dump: the empty line between groups goes before the first
// printed part of a group when something was printed before it.
class CDump {
public:
    CDump(CTString& s, bool bCompact) : m_s(s), m_bCompact(bCompact), m_nDebut(s.nTaille()) {}
    void Groupe() { m_bNouveauGroupe = true; }
    void Texte(const wchar_t* psz) {
        Separe();
        m_s.Add(psz);
    }
    // The message formatted with its arguments, then CR LF when bLigne.
    void Message(bool bLigne, unsigned nMessage, ...) {
        Separe();
        CTString sTexte;
        va_list args;
        va_start(args, nMessage);
        DLLRES_bFormatMessageList(KLL_pstGetMyModuleInfo(), nMessage, &sTexte, &args);
        va_end(args);
        m_s.Add(sTexte.pszGet());
        if (bLigne) m_s.Add(L"\r\n");
    }

private:
    void Separe() {
        if (m_bNouveauGroupe && !m_bCompact && m_s.nTaille() > m_nDebut) m_s.Add(L"\r\n");
        m_bNouveauGroupe = false;
    }
    CTString& m_s;
    bool m_bCompact;
    int m_nDebut;
    bool m_bNouveauGroupe = false;
};
}  // namespace

void CXError::StringDump(CTString& sOut, eXERROR_INFO eFlags) const {
    const uint32_t f = eFlags;
    const bool bPresents = f & XEI_PRESENTS_SEULS;
    CDump d(sOut, f & XEI_COMPACT);

    // Context.
    d.Groupe();
    if (f & XEI_CONTEXTE) {
        const wchar_t* pszFonction = pszGetFunctionName();
        const wchar_t* pszCaption = pszGetTraitmentCaption();
        if (!bVide(pszFonction) || !bVide(pszCaption)) {
            d.Message(true, DMP_CONTEXTE);
            if (!bVide(pszCaption)) {
                CTString sSuffixe;
                if (!bVide(pszGetObjectName())) {
                    sSuffixe.Add(L" (");
                    sSuffixe.Add(pszGetObjectName());
                    sSuffixe.Add(L")");
                }
                if (wGetTraitmentLine() == 65535)
                    d.Message(true, DMP_TRAITEMENT, pszCaption, sSuffixe.pszGet());
                else
                    d.Message(true, DMP_TRAITEMENT_LIGNE, pszCaption, sSuffixe.pszGet(),
                              static_cast<int>(wGetTraitmentLine()));
            }
            if (!bVide(pszFonction)) d.Message(true, DMP_FONCTION, pszFonction, static_cast<int>(nGetFunctionSyntax()));
        }
    }
    // User message.
    d.Groupe();
    if (f & XEI_MESSAGE) {
        const wchar_t* pszMessage = pszGetUserMessage();
        if (!bVide(pszMessage)) {
            if (!(f & XEI_MESSAGE_SEUL)) d.Message(true, DMP_MESSAGE);
            d.Texte(pszMessage);
            d.Texte(L"\r\n");
        } else if (!bPresents) {
            d.Message(true, DMP_MESSAGE_ABSENT);
        }
    }
    // User error code, level, second code.
    d.Groupe();
    if (f & XEI_CODE) d.Message(true, DMP_CODE, static_cast<int>(nGetUserErrorCode()));
    if (f & XEI_NIVEAU) {
        const uint32_t n = eGetErrorLevel();
        if (n == 1) d.Message(true, DMP_NIVEAU_AUCUNE);
        else if (n == 2) d.Message(true, DMP_NIVEAU_NONFATALE);
        else if (n == 3 || n == 0x40000004 || n == 0x40000008) d.Message(true, DMP_NIVEAU_FATALE);
        else if ((n >= 0x10001 && n <= 0x10006) || n == 0x20001) d.Message(true, DMP_NIVEAU_AUTRE);
        else d.Message(true, DMP_NIVEAU, static_cast<int>(n));
    }
    if ((f & XEI_CODE55) && !(bPresents && nGetUserErrorCode55() == 0))
        d.Message(true, DMP_CODE55, static_cast<int>(nGetUserErrorCode55()));
    // System error.
    d.Groupe();
    if (f & XEI_CODE_SYSTEME) {
        if (dwGetSystemErrorCode() != 0) d.Message(true, DMP_CODE_SYSTEME, dwGetSystemErrorCode());
        else if (!bPresents) d.Message(true, DMP_CODE_SYSTEME_ABSENT);
    }
    if (f & XEI_MESSAGE_SYSTEME) {
        if (!bVide(pszGetSystemErrorMessage())) {
            d.Message(true, DMP_MESSAGE_SYSTEME);
            d.Texte(pszGetSystemErrorMessage());
        } else if (!bPresents) {
            d.Message(true, DMP_MESSAGE_SYSTEME_ABSENT);
        }
    }
    // Module, detail, debug, infos.
    d.Groupe();
    if (f & XEI_MODULE) {
        if (!bVide(pszGetModName())) {
            CTString sVersions;
            sVersions.Add(pszGetVersionVI());
            sVersions.Add(L" - ");
            sVersions.Add(pszGetModVersion() ? pszGetModVersion() : L"");
            d.Message(true, DMP_MODULE, pszGetModName(), sVersions.pszGet());
        } else if (!bPresents) {
            d.Message(true, DMP_MODULE_ABSENT);
        }
    }
    if (f & XEI_DETAIL) {
        if (nGetDetailId() != 0) d.Message(true, DMP_DETAIL, static_cast<int>(nGetDetailId()));
        else if (!bPresents) d.Message(true, DMP_DETAIL_ABSENT);
    }
    if (f & XEI_DEBUG) {
        if (!bVide(pszGetDebugMessage())) {
            d.Message(true, DMP_DEBUG);
            d.Texte(pszGetDebugMessage());
            d.Texte(L"\r\n");
        } else if (!bPresents) {
            d.Message(true, DMP_DEBUG_ABSENT);
        }
    }
    if (f & XEI_INFOS) {
        if (nNumInfo() > 0) {
            if (!(f & XEI_COMPACT)) d.Message(true, DMP_INFOS);
            bool bPremier = true;
            for (int i = 0; i < nNumInfo(); i++) {
                eERRORINFOTYPE eType;
                const void* pValeur = nullptr;
                if (!GetInfo(i, &eType, &pValeur)) continue;
                CTString sInfo;
                __DumpInfo(eType, pValeur, sInfo, 0, f & XEI_COMPACT);
                if (sInfo.nTaille() == 0) continue;
                if (!bPremier) d.Texte(L"\r\n");
                d.Texte(sInfo.pszGet());
                bPremier = false;
            }
        } else if (!bPresents) {
            d.Message(true, DMP_INFOS_ABSENT);
        }
    }
    // Sub-errors.
    if (f & XEI_SOUS_ERREURS) {
        for (int i = 0; i < nGetNbSubError(); i++) {
            const CXError* pSous = pclGetSubError(i);
            if (!pSous) continue;
            sOut.Add(L"\r\n----- ");
            CTString sTitre;
            DLLRES_bFormatMessage(KLL_pstGetMyModuleInfo(), DMP_SOUS_ERREUR, &sTitre, i + 1);
            sOut.Add(sTitre.pszGet());
            sOut.Add(L" -----\r\n\r\n");
            pSous->StringDump(sOut, eFlags);
            sOut.Add(L"\r\n");
        }
    }
}

CTString CXError::StringDump(eXERROR_INFO eFlags) const {
    CTString s;
    StringDump(s, eFlags);
    return s;
}
