#include "host/kvsql/SessionSQL.h"

#include <charconv>
#include <cstring>
#include <cwchar>
#include <unistd.h>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/IRequeteManager.h"
#include "base/abi/ISQLManager.h"
#include "base/abi/ITableDesc.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/strings/kldstr.h"
#include "base/text/STRCP1252.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "base/values/Any.h"
#include "host/db/BaseDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/db/moteur/VueMemoireDB.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"

namespace kvhost {

namespace {

template <typename R = void, typename... A>
R AppelSlot(void* pi, int n, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[n])(pi, a...);
}

// The query manager's slots.
constexpr int SLOT_RELEASE = 6;
constexpr int SLOT_GETDATAACCESS = 10;

// Where a value's text is written: Texte(n) gives room for its n
// characters (the value is then that text); a value left unwritten is NULL.
// A result's row value, in the rows' blocks:
struct SCibleLigne {
    CLignesSQL* pLignes;
    CValeurSQL* pValeur;
    wchar_t* Texte(size_t n) const { return pLignes->pTexte(pValeur, n); }
};
// A text of its own:
struct SCibleTexte {
    std::optional<std::wstring>* po;
    wchar_t* Texte(size_t n) const { return po->emplace(n, L'\0').data(); }
};

// A number's text by std::to_chars, widened: the text printf gives ("%lld",
// "%llu", "%.15g"), without the wide formatting machinery (a result turns
// every number it holds into text).
template <typename C, typename T, typename... A>
void EcritNombre(const C& cible, T v, A... a) {
    char sz[64];
    const auto r = std::to_chars(sz, sz + sizeof sz, v, a...);
    const size_t n = static_cast<size_t>(r.ptr - sz);
    wchar_t* p = cible.Texte(n);
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(sz[i]);
}

template <typename C>
void EcritLarge(const C& cible, const wchar_t* psz) {
    const size_t n = std::wcslen(psz);
    std::wmemcpy(cible.Texte(n), psz, n);
}

// An 8-bit text of the module or of the engine: code page 1252 (its bytes
// 0x80-0x9F are letters and signs such as the euro sign, not the control
// characters of the same code points).
template <typename C>
void EcritDepuis8Bits(const C& cible, const char* psz) {
    const size_t n = std::strlen(psz);
    wchar_t* p = cible.Texte(n);
    for (size_t i = 0; i < n; ++i) p[i] = STR_FromCP1252(static_cast<unsigned char>(psz[i]));
}

// The text of one value as a result shows it, made straight where it goes
// (left unwritten for NULL): a row's values are read into their places,
// each text made once.
template <typename C>
void EcritValeur(const CAny& a, const C& cible) {
    if (a.bIsNull() || a.bIsNullBD()) return;
    // A signed integer (a key, a count) has no text of its own to give:
    // its digits at once.
    const int nType = a.nGetTypeCode();
    int64_t n = 0;
    if (nType >= ANYTYPE_KLI1 && nType <= ANYTYPE_KLI8 && a.nGetINT_64(&n) == 0) return EcritNombre(cible, n);
    const wchar_t* pszW = nullptr;
    if (a.nGetPCWSTR(&pszW) == 0) return EcritLarge(cible, pszW ? pszW : L"");
    const char* pszA = nullptr;
    if (a.nGetPCASTR(&pszA) == 0 && pszA) return EcritDepuis8Bits(cible, pszA);
    // A date-time has no text of its own: its digit form YYYYMMDDHHMMSSmmm,
    // as date-time items hold it (and as dates print their YYYYMMDD text).
    if (nType == ANYTYPE_KLDATETIME) {
        const void* p = nullptr;
        TAILLEANY nTaille = 0;
        CDateTimeBase dt;
        if (a.nGetDataSize(&nTaille) == 0 && nTaille == sizeof dt && a.nGetDataAdr(&p) == 0 && p) {
            std::memcpy(&dt, p, sizeof dt);
            wchar_t sz[18];
            dt.VersChaine(sz, 17);
            return EcritLarge(cible, sz);
        }
    }
    if (a.nGetINT_64(&n) == 0) return EcritNombre(cible, n);
    // Unsigned items (booleans among them) come as unsigned numbers: written
    // as numbers, a boolean as 0 or 1 as SQLite shows it.
    uint64_t u = 0;
    if (a.nGetBitField_64(u) == 0) return EcritNombre(cible, u);
    double d = 0;
    if (a.nGetREAL(&d) == 0) return EcritNombre(cible, d, std::chars_format::general, 15);
    EcritLarge(cible, L"?");
}

std::wstring sMessage(const CXError& e) {
    const wchar_t* psz = e.pszGetUserMessage();
    if (psz && *psz) return psz;
    psz = e.pszGetSystemErrorMessage();
    return psz ? psz : L"unknown error";
}

// The engine's utility lives as long as the process, as the platform's
// does: the module keeps the first one it is given, past the end of the
// session that gave it.
kvdb::CNQUtilDB& UtilProcessus() {
    static kvdb::CNQUtilDB s_clUtil;
    return s_clUtil;
}

// The XML module (number 4) the SQL module asks for its XML manager
// (EXPLAIN writes its plan through it): loaded into the library shop on its
// first query, as the virtual machine loads a module another one asks for.
// It is sought beside the SQL module (the modules' one folder), then where
// the build put it. True when this session registered the loader.
constexpr int XML_COMPOSANTE = 4;

bool bPrepareModuleXML(const std::string& sModuleSQL) {
    if (ModuleBoutique(XML_COMPOSANTE)) return false;
    std::vector<std::string> tabChemins;
    const size_t n = sModuleSQL.find_last_of('/');
    tabChemins.push_back((n == std::string::npos ? std::string() : sModuleSQL.substr(0, n + 1)) + "kv250xml64.so");
#ifdef KV_SESSION_XMLMOD_PATH
    tabChemins.emplace_back(KV_SESSION_XMLMOD_PATH);
#endif
    AjouteModuleBoutique(XML_COMPOSANTE, [tabChemins](int nProxy) -> void* {
        std::string sErreur;
        for (const std::string& s : tabChemins) {
            if (::access(s.c_str(), R_OK) != 0) continue;
            // Registers the module's own query in place of this loader.
            if (!bChargeModuleBoutique(XML_COMPOSANTE, s, sErreur)) return nullptr;
            CModule* pm = ModuleBoutique(XML_COMPOSANTE);
            return pm ? pm->pQueryProxy(nProxy) : nullptr;
        }
        return nullptr;
    });
    return true;
}

}  // namespace

std::unique_ptr<CSessionSQL> CSessionSQL::Ouvre(const std::string& sModule, const std::string& sDossier,
                                                std::string& sErreur) {
    std::unique_ptr<CModule> pModule = CModule::Charge(sModule, sErreur);
    if (!pModule) return nullptr;
    CModule* pm = pModule.get();
    return _Ouvre(std::move(pModule), pm, sModule, sDossier, sErreur);
}

std::unique_ptr<CSessionSQL> CSessionSQL::OuvreSurModule(CModule* pModule, const std::string& sDossier,
                                                         std::string& sErreur) {
    if (!pModule) {
        sErreur = "no SQL module";
        return nullptr;
    }
    return _Ouvre(nullptr, pModule, std::string(), sDossier, sErreur);
}

std::unique_ptr<CSessionSQL> CSessionSQL::_Ouvre(std::unique_ptr<CModule> pPropre, CModule* pModule,
                                                 const std::string& sModule, const std::string& sDossier,
                                                 std::string& sErreur) {
    std::unique_ptr<CSessionSQL> p(new CSessionSQL());
    p->m_pBase = kvdb::CBase::Ouvre(sDossier, &sErreur);
    if (!p->m_pBase) return nullptr;
    p->m_pModulePropre = std::move(pPropre);
    p->m_pModule = pModule;
    void* piSQL = p->m_pModule->pQueryProxy(32);
    if (!piSQL) {
        sErreur = "the module has no SQL manager (proxy 32)";
        return nullptr;
    }
    AppelSlot(piSQL, SQLMGR_SLOT_SETNQUTIL, static_cast<INQUtil*>(&UtilProcessus()));
    AppelSlot(piSQL, SQLMGR_SLOT_RELEASE);
    p->m_piRequetes = static_cast<IRequeteManager*>(p->m_pModule->pQueryProxy(30));
    if (!p->m_piRequetes) {
        sErreur = "the module has no query manager (proxy 30)";
        return nullptr;
    }
    p->m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(p->m_pBase);
    p->m_bModuleXML = !sModule.empty() && bPrepareModuleXML(sModule);
    return p;
}

CSessionSQL::~CSessionSQL() {
    m_pGestionnaire.reset();
    if (m_piRequetes) AppelSlot(m_piRequetes, SLOT_RELEASE);
    m_piRequetes = nullptr;
    // The XML module goes before the SQL module that asked for it.
    if (m_bModuleXML) {
        DechargeModuleBoutique(XML_COMPOSANTE);
        AjouteModuleBoutique(XML_COMPOSANTE, nullptr);
    }
    m_pModule = nullptr;
    m_pModulePropre.reset();
    m_pBase.reset();
}

SResultatSQL CSessionSQL::Execute(const std::wstring& sTexte, int nFlags, bool bLignes) {
    return _Execute(sTexte, nFlags, bLignes, nullptr);
}

SResultatSQL CSessionSQL::Parcourt(const std::wstring& sTexte, const PFNLigne& pfnLigne,
                                   INAQueryParametersValue* piParametres) {
    return _Execute(sTexte, 0, true, &pfnLigne, piParametres);
}

SResultatSQL CSessionSQL::_Execute(const std::wstring& sTexte, int nFlags, bool bLignes, const PFNLigne* ppfnLigne,
                                   INAQueryParametersValue* piParametres) {
    SResultatSQL r;
    CXError clErreur(nullptr);
    CXYString<wchar_t> s(sTexte.c_str());
    IDataAccess* pi = AppelSlot<IDataAccess*>(m_piRequetes, SLOT_GETDATAACCESS, &clErreur, L"kvsql", nFlags,
                                              &CCompatAnsiUnicode::Unicode,
                                              static_cast<ITableManager*>(m_pGestionnaire.get()), &s, piParametres,
                                              static_cast<const IQueryExecution*>(nullptr));
    if (!pi) {
        // The engine's own errors carry only their system message.
        const wchar_t* pszSysteme = clErreur.pszGetSystemErrorMessage();
        if (clErreur.bEstErreur() || clErreur.nGetUserErrorCode() || (pszSysteme && *pszSysteme)) {
            r.sErreur = sMessage(clErreur);
            r.nCodeErreur = clErreur.nGetUserErrorCode();
            return r;
        }
        r.bOk = true;
        return r;
    }
    r.bAcces = true;
    try {
        std::vector<IItemData*> tabRubriques;
        // For each item that reads a column of a result the engine holds
        // (a snapshot), that result and its column: the value is read where
        // it is kept, not copied first.
        std::vector<std::pair<const kvdb::CVueMemoireDB*, int>> tabTenues;
        for (unsigned i = 0;; ++i) {
            IItemData* piRubrique = pi->piGetItemDataIndice(i);
            if (!piRubrique) break;
            tabRubriques.push_back(piRubrique);
            const wchar_t* pszNom = piRubrique->pszGetNom();
            r.tabColonnes.emplace_back(pszNom ? pszNom : L"");
            const auto* pItemVue = dynamic_cast<const kvdb::CItemVueDB*>(piRubrique);
            const auto* pVue = pItemVue ? dynamic_cast<const kvdb::CVueMemoireDB*>(pItemVue->pVue()) : nullptr;
            tabTenues.emplace_back(pVue, pItemVue ? pItemVue->nColonne() : -1);
        }
        r.tabLignes.SetColonnes(tabRubriques.size());
        if (bLignes) {
            pi->xParseFirst(nullptr, 0);
            for (; !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) {
                if (ppfnLigne) {
                    (*ppfnLigne)(tabRubriques);
                    continue;
                }
                // Each value's text written into its place in the row.
                CValeurSQL* ligne = r.tabLignes.pAjoute();
                for (size_t i = 0; i < tabRubriques.size(); ++i) {
                    const auto [pVue, nColonne] = tabTenues[i];
                    if (const CAny* p = pVue && !pVue->bEnDehors() ? pVue->pclValeurTenue(nColonne) : nullptr) {
                        EcritValeur(*p, SCibleLigne{&r.tabLignes, &ligne[i]});
                        continue;
                    }
                    CAny v;
                    tabRubriques[i]->bGetValeur(&v, -1, 0);
                    EcritValeur(v, SCibleLigne{&r.tabLignes, &ligne[i]});
                }
            }
        }
        r.bOk = true;
    } catch (CXError& e) {
        r.sErreur = sMessage(e);
        r.nCodeErreur = e.nGetUserErrorCode();
    }
    pi->dwRelease();
    return r;
}

void CLignesSQL::clear() {
    m_tabBlocs.clear();
    m_tabTextes.clear();
    m_nLignes = 0;
    m_nCarsLibres = 0;
}

CValeurSQL* CLignesSQL::pAjoute() {
    ++m_nLignes;
    if (!m_nColonnes) return nullptr;
    if ((m_nLignes - 1) % m_nParBloc == 0) m_tabBlocs.emplace_back().reserve(m_nParBloc * m_nColonnes);
    std::vector<CValeurSQL>& bloc = m_tabBlocs.back();
    bloc.resize(bloc.size() + m_nColonnes);
    return bloc.data() + bloc.size() - m_nColonnes;
}

wchar_t* CLignesSQL::pTexte(CValeurSQL* pv, size_t n) {
    wchar_t* p;
    if (n + 1 > knCarsBloc / 4) {
        // A long text: a block of its own, before the last one (whose room
        // stays for the next texts).
        auto pBloc = std::make_shared_for_overwrite<wchar_t[]>(n + 1);
        p = pBloc.get();
        m_tabTextes.insert(m_tabTextes.end() - (m_nCarsLibres ? 1 : 0), std::move(pBloc));
    } else {
        if (m_nCarsLibres < n + 1) {
            m_tabTextes.push_back(std::make_shared_for_overwrite<wchar_t[]>(knCarsBloc));
            m_nCarsLibres = knCarsBloc;
        }
        p = m_tabTextes.back().get() + (knCarsBloc - m_nCarsLibres);
        m_nCarsLibres -= n + 1;
    }
    p[n] = L'\0';
    *pv = CValeurSQL(p, n);
    return p;
}

std::optional<std::wstring> sTexteValeur(const CAny& a) {
    std::optional<std::wstring> o;
    EcritValeur(a, SCibleTexte{&o});
    return o;
}

std::wstring sLarge(const std::string& s) {
    std::wstring w(s.size() + 1, L'\0');
    const int n = UTF8_nDecode(s.data(), static_cast<int>(s.size()), w.data(), static_cast<int>(w.size()));
    w.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return w;
}

std::string sUTF8(const std::wstring& w) {
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(w.data(), static_cast<int>(w.size()))), '\0');
    UTF8_nEncode(w.data(), static_cast<int>(w.size()), s.data(), static_cast<int>(s.size()));
    return s;
}

std::wstring sFormate(const SResultatSQL& r) {
    if (!r.bOk) return L"error: " + r.sErreur + L"\n";
    std::wstring s;
    if (!r.bAcces) return s;
    for (size_t i = 0; i < r.tabColonnes.size(); ++i) s += (i ? L"|" : L"") + r.tabColonnes[i];
    s += L"\n";
    for (const auto& ligne : r.tabLignes) {
        for (size_t i = 0; i < ligne.size(); ++i) {
            if (i) s += L'|';
            s += ligne[i] ? ligne[i].sVue() : std::wstring_view(L"NULL");
        }
        s += L"\n";
    }
    return s;
}

}  // namespace kvhost
