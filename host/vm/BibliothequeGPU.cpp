// The groupware's embedded libraries of the stand-in (rules in
// BibliothequeGPU.h): the store file, and the procedures registered with the
// external-language entry points.
#include "host/vm/BibliothequeGPU.h"

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "base/abi/IInterfaceOpenSSL.h"
#include "host/services/HostOpenSSL.h"
#include "host/services/HostTexte.h"
#include "host/vm/VMExterne.h"

namespace kvhost {
namespace {

std::mutex& MutexGPU() {
    static std::mutex m;
    return m;
}
// The canonical login of the last accepted login check.
std::wstring& DernierLogin() {
    static std::wstring s;
    return s;
}

// ---- Texts ----

// UTF-8 back to wide text; an invalid byte stands for itself.
std::wstring sLargeGPU(const std::string& s) {
    std::wstring w;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        bool bValide = n != 9 && (n == 0 || i + n < s.size());
        uint32_t u = n == 0 ? c : (c & (0x3F >> n));
        for (size_t k = 1; bValide && k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) bValide = false;
            u = (u << 6) | (d & 0x3F);
        }
        if (!bValide) {
            w += static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        w += static_cast<wchar_t>(u);
        i += n + 1;
    }
    return w;
}

// ---- The store file ----
// Fields are separated by TAB characters; a backslash, TAB, CR or LF in a
// field is written \\, \t, \r or \n.
std::string sEchappe(const std::wstring& w) {
    std::string s;
    for (char c : sVersUTF8(w)) {
        switch (c) {
            case '\\': s += "\\\\"; break;
            case '\t': s += "\\t"; break;
            case '\n': s += "\\n"; break;
            case '\r': s += "\\r"; break;
            default: s += c;
        }
    }
    return s;
}
std::wstring sDesechappe(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            r += s[i];
            continue;
        }
        const char c = s[++i];
        r += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return sLargeGPU(r);
}
std::string sHex(const std::string& s) {
    static const char k[] = "0123456789abcdef";
    std::string r;
    for (unsigned char c : s) {
        r += k[c >> 4];
        r += k[c & 15];
    }
    return r;
}
bool bDepuisHex(const std::string& s, std::string& r) {
    if (s.size() % 2) return false;
    r.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        int n = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char c = s[i + k];
            const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (v < 0) return false;
            n = n * 16 + v;
        }
        r += static_cast<char>(n);
    }
    return true;
}
std::vector<std::string> Champs(const std::string& sLigne) {
    std::vector<std::string> v;
    size_t nDebut = 0;
    for (;;) {
        const size_t n = sLigne.find('\t', nDebut);
        v.push_back(sLigne.substr(nDebut, n == std::string::npos ? std::string::npos : n - nDebut));
        if (n == std::string::npos) return v;
        nDebut = n + 1;
    }
}
bool bEntier(const std::string& s, int& n) {
    if (s.empty() || s.size() > 10) return false;
    char* pFin = nullptr;
    const long l = std::strtol(s.c_str(), &pFin, 10);
    if (*pFin || l < -2147483647L || l > 2147483647L) return false;
    n = static_cast<int>(l);
    return true;
}
bool bDrapeau(const std::string& s, bool& b) {
    if (s != "0" && s != "1") return false;
    b = s == "1";
    return true;
}

constexpr const char* kszEntete = "KVGPU 1";

// One line of the store into m; false for a line that cannot be read.
bool bLitLigne(const std::vector<std::string>& c, CMagasinGPU& m) {
    if (c.empty()) return false;
    const std::string& t = c[0];
    if (t == "P" && c.size() == 3) return bDrapeau(c[1], m.bMotsDePasseCryptes) && bDrapeau(c[2], m.bInscription);
    if (t == "U" && c.size() == 8) {
        CUtilisateurGPU u;
        if (!bEntier(c[1], u.nId) || !bDrapeau(c[3], u.bActif) || !bDrapeau(c[4], u.bAdministration) ||
            !bDepuisHex(c[5], u.sMotPasse))
            return false;
        u.sLogin = sDesechappe(c[2]);
        std::stringstream ss(c[6]);
        for (std::string g; std::getline(ss, g, ',');) {
            int n = 0;
            if (!bEntier(g, n)) return false;
            u.groupes.push_back(n);
        }
        u.sCleActivation = sDesechappe(c[7]);
        m.utilisateurs.push_back(std::move(u));
        return true;
    }
    if (t == "I" && c.size() == 5) {
        int nId = 0, nType = 0;
        if (!bEntier(c[1], nId) || !bEntier(c[2], nType) || (c[3] != "N" && c[3] != "T")) return false;
        CUtilisateurGPU* p = m.pUtilisateur(nId);
        if (!p) return false;
        p->infos[nType] = {c[3] == "N", sDesechappe(c[4])};
        return true;
    }
    if (t == "G" && c.size() == 4) {
        CGroupeGPU g;
        if (!bEntier(c[1], g.nId) || !bEntier(c[3], g.nParent)) return false;
        g.sNom = sDesechappe(c[2]);
        m.groupes.push_back(std::move(g));
        return true;
    }
    if (t == "C" && c.size() == 7) {
        CEtatGPU e;
        if (!bDrapeau(c[2], e.bFenetre) || !bDrapeau(c[3], e.bGroupe) || !bEntier(c[4], e.nId) ||
            !bEntier(c[6], e.nEtat))
            return false;
        e.sConfiguration = sDesechappe(c[1]);
        e.sElement = sDesechappe(c[5]);
        m.etats.push_back(std::move(e));
        return true;
    }
    if (t == "L" && c.size() == 6) {
        m.logs.push_back({sDesechappe(c[1]), sDesechappe(c[2]), sDesechappe(c[3]), sDesechappe(c[4]),
                          sDesechappe(c[5])});
        return true;
    }
    if (t == "A" && c.size() == 3) {
        m.actions.push_back({sDesechappe(c[1]), sDesechappe(c[2])});
        return true;
    }
    if (t == "X" && c.size() == 4) {
        CAuthGPU a;
        if (!bEntier(c[1], a.nGenre)) return false;
        a.sA = sDesechappe(c[2]);
        a.sB = sDesechappe(c[3]);
        m.auths.push_back(std::move(a));
        return true;
    }
    if (t == "R" && c.size() == 2) {
        m.elementsRGPD.push_back(sDesechappe(c[1]));
        return true;
    }
    if (t == "E" && c.size() == 2) {
        m.exports.push_back(sDesechappe(c[1]));
        return true;
    }
    return false;
}

// ---- Password forms ----

constexpr size_t kTAILLE_SEL = 16;
constexpr size_t kTAILLE_HACHE = 80;

// 16 random bytes from the cryptography service; false when the draw fails.
bool bTireSel(std::string& sSel) {
    IInterfaceOpenSSL* pi = piCreeInterfaceOpenSSL();
    unsigned char aby[kTAILLE_SEL] = {};
    const bool b = pi->_vOpenSSL_RAND_bytes(aby, static_cast<int>(kTAILLE_SEL)) == 1;
    pi->vRelease();
    if (b) sSel.assign(reinterpret_cast<const char*>(aby), kTAILLE_SEL);
    return b;
}

bool bEgalTempsConstant(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char n = 0;
    for (size_t i = 0; i < a.size(); ++i) n |= static_cast<unsigned char>(a[i] ^ b[i]);
    return n == 0;
}

// Whether the password matches the user's stored form (the store's kind).
bool bMotPasseValide(const CMagasinGPU& m, const CUtilisateurGPU& u, const std::wstring& sMotPasse) {
    if (m.bMotsDePasseCryptes) {
        if (u.sMotPasse.size() != kTAILLE_HACHE) return false;
        const std::string s = sHacheMotPasseGPU(sMotPasse, u.sMotPasse.substr(0, kTAILLE_SEL));
        return !s.empty() && bEgalTempsConstant(s, u.sMotPasse);
    }
    if (u.sMotPasse.empty()) return false;
    return bEgalTempsConstant(sVersUTF8(sMotPasse), u.sMotPasse);
}

// ---- The procedures ----

using Arguments = std::vector<CArgumentKLE>;

// What a procedure works on.
struct CAppelGPU {
    CMagasinGPU& m;
    const Arguments& a;
    bool& bModifie;
    std::wstring T(size_t i) const { return i < a.size() ? a[i].sTexte : std::wstring(); }
    int N(size_t i) const { return i < a.size() ? static_cast<int>(a[i].nEntier) : 0; }
};
using FnGPU = std::function<CResultatKLE(CAppelGPU&)>;

enum ECollection { COL_PRINCIPALE, COL_PAGES, COL_EXPORT };

struct SProcedureGPU {
    const wchar_t* pszFr;
    const wchar_t* pszEn;
    ECollection eCollection;
    size_t nArguments;  // the least number of arguments
    bool bMagasin;      // works on the store
    FnGPU fn;
};

const wchar_t* const kCollections[3][2] = {
    {L"COL_GPU", L"SET_GPU"}, {L"COL_GPU_Pages", L"SET_GPU_Pages"}, {L"COL_GPU_Export", L"SET_GPU_Export"}};
const wchar_t* const kCollectionTK[2] = {L"COL_GPU_TK", L"SET_GPU_TK"};
const wchar_t* const kBibliotheques[3] = {L"KVGPU", L"KVGPU_TK", L"KVGPU_KM"};
const wchar_t* const kDerniereErreur[2] = {L"gsDerniereErreur", L"gsLastError"};

// Leaves sTexte in every last-error variable.
void EcritDerniereErreur(const std::wstring& sTexte) {
    for (const wchar_t* pszBiblio : kBibliotheques) {
        for (int l = 0; l < 2; ++l) {
            std::vector<const wchar_t*> collections = {kCollections[0][l], kCollections[1][l], kCollections[2][l],
                                                       kCollectionTK[l]};
            for (const wchar_t* pszCol : collections)
                SetProprieteKLE(std::wstring(pszBiblio) + L"." + pszCol + L"." + kDerniereErreur[l],
                                CValeurKLE::Texte(sVersUTF8(sTexte)));
        }
    }
}

CResultatKLE Entier(int n) { return CResultatKLE::Valeur(CValeurKLE::Entier(n)); }
CResultatKLE Booleen(bool b) { return CResultatKLE::Valeur(CValeurKLE::Booleen(b)); }
CResultatKLE Texte(const std::wstring& s) { return CResultatKLE::Valeur(CValeurKLE::Texte(sVersUTF8(s))); }
CResultatKLE Rien() { return {}; }
// A refusal: its code, and its reason in the last-error variables.
CResultatKLE Refus(int n, const std::wstring& sRaison) {
    EcritDerniereErreur(sRaison);
    return Entier(n);
}

// The login check of the main and pages collections.
int nVerifLogin(CAppelGPU& c, const std::wstring& sLogin) {
    const CUtilisateurGPU* u = c.m.pUtilisateur(sLogin);
    if (!u) {
        EcritDerniereErreur(L"Utilisateur inconnu : " + sLogin);
        return nGPU_INCONNU;
    }
    if (!u->bActif) {
        EcritDerniereErreur(L"Utilisateur désactivé : " + u->sLogin);
        return nGPU_INACTIF;
    }
    DernierLogin() = u->sLogin;
    return u->bAdministration ? nGPU_ADMINISTRATION : nGPU_ACCEPTE;
}
int nVerifMotPasse(CAppelGPU& c, const std::wstring& sLogin, const std::wstring& sMotPasse) {
    const CUtilisateurGPU* u = c.m.pUtilisateur(sLogin);
    if (!u) {
        EcritDerniereErreur(L"Utilisateur inconnu : " + sLogin);
        return nGPU_INCONNU;
    }
    if (!bMotPasseValide(c.m, *u, sMotPasse)) {
        EcritDerniereErreur(L"Mot de passe incorrect");
        return nGPU_MOTPASSE;
    }
    return nGPU_ACCEPTE;
}

// The states selected by "GPU_bFiltreConfigurationElement" and the cursor of
// "GPU_sEnumEtat".
struct CSelectionGPU {
    std::vector<CEtatGPU> etats;
    size_t nPosition = 0;
};
CSelectionGPU& Selection() {
    static CSelectionGPU s;
    return s;
}

bool bPrefixe(const std::wstring& sElement, const std::wstring& sFenetre) {
    if (sFenetre.empty()) return true;
    const size_t n = sElement.find(L'.');
    return n == std::wstring::npos || bEgalSansCasseGPU(sElement.substr(0, n), sFenetre);
}

std::vector<SProcedureGPU> Procedures() {
    std::vector<SProcedureGPU> v;
    auto ajoute = [&v](const wchar_t* fr, const wchar_t* en, ECollection col, size_t n, bool bMagasin, FnGPU fn) {
        v.push_back({fr, en, col, n, bMagasin, std::move(fn)});
    };
    // ---- Main collection ----
    ajoute(L"GPU_nVersion", L"GPU_nVersion", COL_PRINCIPALE, 0, false,
           [](CAppelGPU&) { return Entier(ReglagesGPU().nVersion); });
    ajoute(L"GPU_Init", L"GPU_Init", COL_PRINCIPALE, 0, false, [](CAppelGPU&) {
        ++ReglagesGPU().nInit;
        return Rien();
    });
    ajoute(L"GPU_InitPourInscription", L"GPU_InitForRegistration", COL_PRINCIPALE, 0, false, [](CAppelGPU&) {
        ++ReglagesGPU().nInitInscription;
        return Rien();
    });
    ajoute(L"GPU_ActiveSecurite", L"GPU_EnableSecurity", COL_PRINCIPALE, 0, false, [](CAppelGPU&) {
        ++ReglagesGPU().nSecurite;
        return Rien();
    });
    ajoute(L"GPU_VideCache", L"GPU_ClearCache", COL_PRINCIPALE, 0, false, [](CAppelGPU&) {
        ++ReglagesGPU().nVideCache;
        return Rien();
    });
    ajoute(L"GPU_nVerifLogin", L"GPU_nCheckLogin", COL_PRINCIPALE, 2, true,
           [](CAppelGPU& c) { return Entier(nVerifLogin(c, c.T(0))); });
    ajoute(L"GPU_sDonneDernierLogin", L"GPU_sGetLastLogin", COL_PRINCIPALE, 0, false,
           [](CAppelGPU&) { return Texte(DernierLogin()); });
    ajoute(L"GPU_nVerifMotPasse", L"GPU_nCheckPassword", COL_PRINCIPALE, 2, true,
           [](CAppelGPU& c) { return Entier(nVerifMotPasse(c, c.T(0), c.T(1))); });
    ajoute(L"GPU_RecupInfoUtilisateur", L"GPU_GetUserInfo", COL_PRINCIPALE, 2, true, [](CAppelGPU& c) {
        const CUtilisateurGPU* u = c.m.pUtilisateur(c.T(0));
        const auto it = u ? u->infos.find(c.N(1)) : std::map<int, CInfoUtilisateurGPU>::const_iterator();
        if (!u || it == u->infos.end()) return Texte({});
        if (it->second.bNumerique) return Entier(static_cast<int>(std::wcstol(it->second.sValeur.c_str(), nullptr, 10)));
        return Texte(it->second.sValeur);
    });
    ajoute(L"GPU_AjouteUtilisateur", L"GPU_AddUser", COL_PRINCIPALE, 3, true, [](CAppelGPU& c) {
        if (c.m.pUtilisateur(c.T(0))) return CResultatKLE::Erreur(20, "user already exists");
        CUtilisateurGPU u;
        u.nId = 1;
        for (const CUtilisateurGPU& x : c.m.utilisateurs) u.nId = std::max(u.nId, x.nId + 1);
        u.sLogin = c.T(0);
        if (c.m.bMotsDePasseCryptes) {
            std::string sSel;
            if (!bTireSel(sSel)) return CResultatKLE::Erreur(21, "the random draw failed");
            u.sMotPasse = sHacheMotPasseGPU(c.T(1), sSel);
            if (u.sMotPasse.empty()) return CResultatKLE::Erreur(21, "no cryptography");
        } else {
            u.sMotPasse = sVersUTF8(c.T(1));
        }
        u.infos[1] = {false, c.T(2)};
        c.m.utilisateurs.push_back(std::move(u));
        c.bModifie = true;
        return Rien();
    });
    ajoute(L"GPU_nRecupIdUtilisateur", L"GPU_nGetUserID", COL_PRINCIPALE, 1, true, [](CAppelGPU& c) {
        const CUtilisateurGPU* u = c.m.pUtilisateur(c.T(0));
        return Entier(u ? u->nId : 0);
    });
    ajoute(L"GPU_nRecupIdGroupe", L"GPU_nGetGroupID", COL_PRINCIPALE, 1, true, [](CAppelGPU& c) {
        for (const std::wstring& sNom : ReglagesGPU().groupesSansId)
            if (bEgalSansCasseGPU(sNom, c.T(0))) return Entier(0);
        const CGroupeGPU* g = c.m.pGroupe(c.T(0));
        return Entier(g ? g->nId : 0);
    });
    ajoute(L"GPU_nRecupIdGroupeParent", L"GPU_nGetParentGroupID", COL_PRINCIPALE, 1, true, [](CAppelGPU& c) {
        const CGroupeGPU* g = c.m.pGroupe(c.N(0));
        return Entier(g ? g->nParent : 0);
    });
    ajoute(L"GPU_sRecupGroupesUtilisateur", L"GPU_sGetUserGroups", COL_PRINCIPALE, 1, true, [](CAppelGPU& c) {
        const CUtilisateurGPU* u = c.m.pUtilisateur(c.N(0));
        std::wstring s;
        for (int n : u ? u->groupes : std::vector<int>{}) {
            const CGroupeGPU* g = c.m.pGroupe(n);
            if (!g) continue;
            if (!s.empty()) s += L'\t';
            s += g->sNom;
        }
        return Texte(s);
    });
    ajoute(L"GPU_bFiltreConfigurationElement", L"GPU_bFilterElementConfiguration", COL_PRINCIPALE, 4, true,
           [](CAppelGPU& c) {
               CSelectionGPU& sel = Selection();
               sel = {};
               const std::wstring sFenetre = c.T(4);
               bool bExiste = false;
               for (const CEtatGPU& e : c.m.etats) {
                   if (!bEgalSansCasseGPU(e.sConfiguration, c.T(2)) || e.bFenetre != (c.N(3) != 0)) continue;
                   bExiste = true;
                   if (e.nId == c.N(0) && e.bGroupe == (c.N(1) != 0) && bPrefixe(e.sElement, sFenetre))
                       sel.etats.push_back(e);
               }
               return Booleen(bExiste);
           });
    ajoute(L"GPU_sEnumEtat", L"GPU_sEnumStatus", COL_PRINCIPALE, 2, false, [](CAppelGPU& c) {
        CSelectionGPU& sel = Selection();
        if (c.N(1)) sel.nPosition = 0;
        while (sel.nPosition < sel.etats.size()) {
            const CEtatGPU& e = sel.etats[sel.nPosition++];
            if (!bPrefixe(e.sElement, c.T(0))) continue;
            return Texte(e.sElement + L"\t" + std::to_wstring(e.nEtat));
        }
        return Texte({});
    });
    auto etatElement = [](bool bGroupe) {
        return [bGroupe](CAppelGPU& c) {
            for (const CEtatGPU& e : c.m.etats)
                if (e.bGroupe == bGroupe && e.nId == c.N(3) && e.bFenetre == (c.N(1) != 0) &&
                    bEgalSansCasseGPU(e.sConfiguration, c.T(0)) && bEgalSansCasseGPU(e.sElement, c.T(2)))
                    return Entier(e.nEtat);
            return Entier(1);
        };
    };
    ajoute(L"GPU_nRecupEtatElementUtilisateur", L"GPU_nGetStatusUserElement", COL_PRINCIPALE, 5, true,
           etatElement(false));
    ajoute(L"GPU_nRecupEtatElementGroupe", L"GPU_nGetStatusGroupElement", COL_PRINCIPALE, 5, true,
           etatElement(true));
    ajoute(L"GPU_pDonneMotPasseCrypte", L"GPU_pGetEncryptedPassword", COL_PRINCIPALE, 1, true, [](CAppelGPU& c) {
        const CUtilisateurGPU* u = c.m.pUtilisateur(c.T(0));
        if (!u || !c.m.bMotsDePasseCryptes) return CResultatKLE::Valeur(CValeurKLE::Buffer({}));
        return CResultatKLE::Valeur(CValeurKLE::Buffer(u->sMotPasse));
    });
    ajoute(L"GPU_sDonneMotPasseEnClair", L"GPU_sGetUnencryptedPassword", COL_PRINCIPALE, 1, true,
           [](CAppelGPU& c) {
               const CUtilisateurGPU* u = c.m.pUtilisateur(c.T(0));
               if (!u || c.m.bMotsDePasseCryptes) return Texte({});
               return Texte(sLargeGPU(u->sMotPasse));
           });
    ajoute(L"GPU_bMotsDePasseCryptes", L"GPU_bEncryptedPasswords", COL_PRINCIPALE, 0, true,
           [](CAppelGPU& c) { return Booleen(c.m.bMotsDePasseCryptes); });
    ajoute(L"GPU_nRechercheUtilisateur", L"GPU_nFindUser", COL_PRINCIPALE, 2, true,
           [](CAppelGPU& c) { return Entier(c.m.pUtilisateur(c.T(0)) ? 0 : 1); });
    // The user object is not read by the stand-in: the call is counted.
    auto ajouteOuModifie = [](CAppelGPU&) {
        ++ReglagesGPU().nAjoutsOuModifications;
        return Booleen(true);
    };
    ajoute(L"GPU_bAjouteOuModifieUtilisateur", L"GPU_bAddOrModifyUser", COL_PRINCIPALE, 2, true, ajouteOuModifie);
    ajoute(L"GPU_AjouteLogConnexion", L"GPU_AddConnectionLog", COL_PRINCIPALE, 5, true, [](CAppelGPU& c) {
        c.m.logs.push_back({c.T(0), c.T(1), c.T(2), c.T(3), c.T(4)});
        c.bModifie = true;
        return Rien();
    });
    ajoute(L"GPU_AjouteAuthLogin", L"GPU_AddAuthLogin", COL_PRINCIPALE, 3, true, [](CAppelGPU& c) {
        c.m.auths.push_back({c.N(0), c.T(1), c.T(2)});
        c.bModifie = true;
        return Rien();
    });
    ajoute(L"GPU_AvecInscription", L"GPU_WithRegistration", COL_PRINCIPALE, 1, true, [](CAppelGPU& c) {
        c.m.bInscription = c.N(0) != 0;
        c.bModifie = true;
        return Rien();
    });
    ajoute(L"GPU_AjouteRGPDElement", L"GPU_AddGDPRElement", COL_PRINCIPALE, 1, true, [](CAppelGPU& c) {
        c.m.elementsRGPD.push_back(c.T(0));
        c.bModifie = true;
        return Rien();
    });
    // ---- Pages collection ----
    ajoute(L"GPU_InitWeb", L"GPU_InitWeb", COL_PAGES, 0, false, [](CAppelGPU&) {
        ++ReglagesGPU().nInitWeb;
        return Rien();
    });
    ajoute(L"GPU_InitModeIntégré", L"GPU_InitIntegratedMode", COL_PAGES, 0, false, [](CAppelGPU&) {
        ++ReglagesGPU().nInitIntegre;
        return Rien();
    });
    ajoute(L"GPU_nVerifLoginWeb", L"GPU_nCheckWebLogin", COL_PAGES, 1, true,
           [](CAppelGPU& c) { return Entier(nVerifLogin(c, c.T(0))); });
    ajoute(L"GPU_sDonneDernierLogin", L"GPU_sGetLastLogin", COL_PAGES, 0, false,
           [](CAppelGPU&) { return Texte(DernierLogin()); });
    ajoute(L"GPU_bExecuteCodeAction", L"GPU_bRunActionCode", COL_PAGES, 0, true, [](CAppelGPU& c) {
        const std::wstring& sCode = ReglagesGPU().sCodeAction;
        if (sCode.empty()) return Booleen(false);
        for (CUtilisateurGPU& u : c.m.utilisateurs) {
            if (u.sCleActivation.empty() || u.sCleActivation != sCode) continue;
            u.bActif = true;
            u.sCleActivation.clear();
            c.bModifie = true;
            return Booleen(true);
        }
        return Booleen(false);
    });
    ajoute(L"GPU_nVerifUtilisateur", L"GPU_nCheckUser", COL_PAGES, 2, true, [](CAppelGPU& c) {
        const int n = nVerifLogin(c, c.T(0));
        if (n != nGPU_ACCEPTE && n != nGPU_ADMINISTRATION) return Entier(n);
        const int m = nVerifMotPasse(c, c.T(0), c.T(1));
        return Entier(m ? m : n);
    });
    ajoute(L"GPU_nActiveUtilisateur", L"GPU_nActivateUser", COL_PAGES, 1, true, [](CAppelGPU& c) {
        for (CUtilisateurGPU& u : c.m.utilisateurs) {
            if (u.sCleActivation.empty() || u.sCleActivation != c.T(0)) continue;
            u.bActif = true;
            u.sCleActivation.clear();
            c.bModifie = true;
            return Entier(nGPU_ACCEPTE);
        }
        return Refus(nGPU_CLE, L"Clé d'activation inconnue");
    });
    ajoute(L"GPU_nMotPasseOublié", L"GPU_nForgottenPassword", COL_PAGES, 1, true, [](CAppelGPU& c) {
        const CUtilisateurGPU* u = c.m.pUtilisateur(c.T(0));
        if (!u) return Refus(nGPU_INCONNU, L"Utilisateur inconnu : " + c.T(0));
        c.m.actions.push_back({u->sLogin, L"motpasse"});
        c.bModifie = true;
        return Entier(nGPU_ACCEPTE);
    });
    ajoute(L"GPU_nVerifActivationOk", L"GPU_nCheckActivationOk", COL_PAGES, 1, true, [](CAppelGPU& c) {
        const CUtilisateurGPU* u = c.m.pUtilisateur(c.T(0));
        if (!u) return Refus(nGPU_INCONNU, L"Utilisateur inconnu : " + c.T(0));
        if (!u->bActif) return Refus(nGPU_INACTIF, L"Utilisateur désactivé : " + u->sLogin);
        return Entier(nGPU_ACCEPTE);
    });
    ajoute(L"GPU_bAjouteOuModifieUtilisateur", L"GPU_bAddOrModifyUser", COL_PAGES, 2, true, ajouteOuModifie);
    ajoute(L"GPU_sDonneNomPageDepuisValeur", L"GPU_sGetPageNameFromValue", COL_PAGES, 1, false, [](CAppelGPU& c) {
        const auto it = ReglagesGPU().pages.find(c.N(0));
        if (it != ReglagesGPU().pages.end()) return Texte(it->second);
        return Texte(L"PAGE_GPU_" + std::to_wstring(c.N(0)));
    });
    // ---- Export collection ----
    ajoute(L"GPU_FAASecuriteExport", L"GPU_AafExportSecurity", COL_EXPORT, 1, true, [](CAppelGPU& c) {
        c.m.exports.push_back(c.T(0));
        c.bModifie = true;
        return Rien();
    });
    return v;
}

// The handler registered for one path: the knobs, the store read before and
// written after.
FnProcedureKLE Enveloppe(const SProcedureGPU& p, bool bCollectionTK) {
    return [p, bCollectionTK](const Arguments& a) -> CResultatKLE {
        std::lock_guard<std::mutex> verrou(MutexGPU());
        CReglagesGPU& r = ReglagesGPU();
        if (bCollectionTK && r.bSansCollectionTK) return CResultatKLE::Erreur(4, "unknown collection");
        if (!r.sDerniereErreur.empty()) EcritDerniereErreur(r.sDerniereErreur);
        if (r.enErreur.count(p.pszFr) || r.enErreur.count(p.pszEn)) {
            EcritDerniereErreur(std::wstring(L"Erreur dans ") + p.pszFr);
            return CResultatKLE::Erreur(7, "error raised in " + sVersUTF8(p.pszFr));
        }
        if (a.size() < p.nArguments) return CResultatKLE::Erreur(8, "missing arguments of " + sVersUTF8(p.pszFr));
        CMagasinGPU m;
        if (p.bMagasin) {
            if (r.sFichier.empty()) return CResultatKLE::Erreur(6, "no store file");
            if (!bLitMagasinGPU(r.sFichier, m)) return CResultatKLE::Erreur(6, "the store cannot be read");
        }
        bool bModifie = false;
        CAppelGPU c{m, a, bModifie};
        CResultatKLE res = p.fn(c);
        if (bModifie && !bEcritMagasinGPU(r.sFichier, m))
            return CResultatKLE::Erreur(6, "the store cannot be written");
        if (r.muettes.count(p.pszFr) || r.muettes.count(p.pszEn)) res.valeurs.clear();
        return res;
    };
}

// Its procedures are registered at the first use of the emulated libraries.
[[maybe_unused]] const bool gbInstalleur = (AjouteInstalleurKLE(&InstalleBibliothequesGPU), true);

}  // namespace

CUtilisateurGPU* CMagasinGPU::pUtilisateur(const std::wstring& sLogin) {
    for (CUtilisateurGPU& u : utilisateurs)
        if (bEgalSansCasseGPU(u.sLogin, sLogin)) return &u;
    return nullptr;
}
CUtilisateurGPU* CMagasinGPU::pUtilisateur(int nId) {
    for (CUtilisateurGPU& u : utilisateurs)
        if (u.nId == nId) return &u;
    return nullptr;
}
CGroupeGPU* CMagasinGPU::pGroupe(const std::wstring& sNom) {
    for (CGroupeGPU& g : groupes)
        if (bEgalSansCasseGPU(g.sNom, sNom)) return &g;
    return nullptr;
}
CGroupeGPU* CMagasinGPU::pGroupe(int nId) {
    for (CGroupeGPU& g : groupes)
        if (g.nId == nId) return &g;
    return nullptr;
}

bool bLitMagasinGPU(const std::string& sFichier, CMagasinGPU& magasin) {
    std::ifstream f(sFichier, std::ios::binary);
    std::string sLigne;
    if (!f || !std::getline(f, sLigne) || sLigne != kszEntete) return false;
    CMagasinGPU m;
    while (std::getline(f, sLigne)) {
        if (!sLigne.empty() && sLigne.back() == '\r') sLigne.pop_back();
        if (!sLigne.empty()) bLitLigne(Champs(sLigne), m);
    }
    magasin = std::move(m);
    return true;
}

bool bEcritMagasinGPU(const std::string& sFichier, const CMagasinGPU& m) {
    std::ostringstream o;
    o << kszEntete << "\n";
    o << "P\t" << m.bMotsDePasseCryptes << "\t" << m.bInscription << "\n";
    for (const CUtilisateurGPU& u : m.utilisateurs) {
        std::string sGroupes;
        for (int n : u.groupes) sGroupes += (sGroupes.empty() ? "" : ",") + std::to_string(n);
        o << "U\t" << u.nId << "\t" << sEchappe(u.sLogin) << "\t" << u.bActif << "\t" << u.bAdministration << "\t"
          << sHex(u.sMotPasse) << "\t" << sGroupes << "\t" << sEchappe(u.sCleActivation) << "\n";
        for (const auto& [nType, info] : u.infos)
            o << "I\t" << u.nId << "\t" << nType << "\t" << (info.bNumerique ? "N" : "T") << "\t"
              << sEchappe(info.sValeur) << "\n";
    }
    for (const CGroupeGPU& g : m.groupes) o << "G\t" << g.nId << "\t" << sEchappe(g.sNom) << "\t" << g.nParent << "\n";
    for (const CEtatGPU& e : m.etats)
        o << "C\t" << sEchappe(e.sConfiguration) << "\t" << e.bFenetre << "\t" << e.bGroupe << "\t" << e.nId << "\t"
          << sEchappe(e.sElement) << "\t" << e.nEtat << "\n";
    for (const CLogGPU& l : m.logs)
        o << "L\t" << sEchappe(l.sLogin) << "\t" << sEchappe(l.sProjet) << "\t" << sEchappe(l.sDate) << "\t"
          << sEchappe(l.sHeure) << "\t" << sEchappe(l.sAdresse) << "\n";
    for (const CActionGPU& a : m.actions) o << "A\t" << sEchappe(a.sLogin) << "\t" << sEchappe(a.sGenre) << "\n";
    for (const CAuthGPU& a : m.auths)
        o << "X\t" << a.nGenre << "\t" << sEchappe(a.sA) << "\t" << sEchappe(a.sB) << "\n";
    for (const std::wstring& s : m.elementsRGPD) o << "R\t" << sEchappe(s) << "\n";
    for (const std::wstring& s : m.exports) o << "E\t" << sEchappe(s) << "\n";
    const std::string sTemp = sFichier + ".tmp";
    {
        std::ofstream f(sTemp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        const std::string s = o.str();
        f.write(s.data(), static_cast<std::streamsize>(s.size()));
        f.flush();
        if (!f) {
            std::remove(sTemp.c_str());
            return false;
        }
    }
    if (std::rename(sTemp.c_str(), sFichier.c_str()) != 0) {
        std::remove(sTemp.c_str());
        return false;
    }
    return true;
}

std::string sHacheMotPasseGPU(const std::wstring& sMotPasse, const std::string& sSel) {
    if (sSel.size() != kTAILLE_SEL) return {};
    // The password's UTF-8 bytes and their closing zero.
    const std::string s = sVersUTF8(sMotPasse);
    std::string sResultat = sSel;
    sResultat.resize(kTAILLE_HACHE);
    IInterfaceOpenSSL* pi = piCreeInterfaceOpenSSL();
    const EVP_MD* pDigest = pi->_vOpenSSL_EVP_sha512();
    const bool b = pDigest && pi->_vOpenSSL_PKCS5_PBKDF2_HMAC(
                                  s.c_str(), static_cast<int>(s.size() + 1),
                                  reinterpret_cast<const unsigned char*>(sSel.data()), static_cast<int>(kTAILLE_SEL),
                                  10000, pDigest, 64, reinterpret_cast<unsigned char*>(&sResultat[kTAILLE_SEL])) == 1;
    pi->vRelease();
    return b ? sResultat : std::string();
}

// Lower case of ASCII and Latin-1 letters, whatever the process's locale.
static wchar_t cMinuscule(wchar_t c) {
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<wchar_t>(c + 0x20);
    return c;
}
bool bEgalSansCasseGPU(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (cMinuscule(a[i]) != cMinuscule(b[i])) return false;
    return true;
}

bool bMotPasseValideGPU(const CMagasinGPU& m, const CUtilisateurGPU& u, const std::wstring& sMotPasse) {
    return bMotPasseValide(m, u, sMotPasse);
}

CReglagesGPU& ReglagesGPU() {
    static CReglagesGPU r;
    return r;
}

void RAZBibliothequesGPU() {
    {
        std::lock_guard<std::mutex> verrou(MutexGPU());
        ReglagesGPU() = CReglagesGPU();
        DernierLogin().clear();
        Selection() = {};
    }
    EcritDerniereErreur({});
}

void InstalleBibliothequesGPU() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const SProcedureGPU& p : Procedures()) {
            for (const wchar_t* pszBiblio : kBibliotheques) {
                for (int l = 0; l < 2; ++l) {
                    const std::wstring sNom = l ? p.pszEn : p.pszFr;
                    const std::wstring sBiblio = pszBiblio;
                    EnregistreProcedureKLE(sBiblio + L"." + kCollections[p.eCollection][l] + L"." + sNom,
                                           Enveloppe(p, false));
                    if (p.eCollection == COL_PRINCIPALE && sBiblio == L"KVGPU_TK")
                        EnregistreProcedureKLE(sBiblio + L"." + kCollectionTK[l] + L"." + sNom, Enveloppe(p, true));
                }
            }
        }
    });
}

}  // namespace kvhost
