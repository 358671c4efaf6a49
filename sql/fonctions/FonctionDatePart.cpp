// DATEADD, DATEDIFF, DATEDIFF_BIG and DATEPART: the part names, the check of
// the part against the operands, the typing, the arithmetic on the base
// library's date-time value, the SQL text and copies.
#include "sql/fonctions/FonctionDatePart.h"

#include <cwchar>

#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstr.h"
#include "sql/fonctions/detail/OutilsFonctions.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CorrecteurSql.h"

using fonctions_detail::EcritNull;

namespace {

constexpr int OPDATEADD = 194, OPDATEDIFF = 195, OPDATEDIFF_BIG = 196, OPDATEPART = 199;

using EDP = CFonctionDatePart::EDatePart;

const wchar_t* const tabNoms[] = {
    L"year",   L"yy",    L"yyyy",     L"quarter", L"q",       L"qq",     L"month",  L"m",  L"mm",
    L"dayofyear", L"y",  L"dy",       L"day",     L"d",       L"dd",     L"week",   L"wk", L"ww",
    L"ISO_WEEK", L"isowk", L"isoww",  L"weekday", L"dw",      L"hour",   L"hh",     L"minute", L"n",
    L"mi",     L"second", L"s",       L"ss",      L"millisecond", L"ms",
};
static_assert(sizeof tabNoms / sizeof tabNoms[0] == 33);

// The part a name value stands for (the first value of its group).
enum EGroupe { G_ANNEE, G_TRIMESTRE, G_MOIS, G_JOUR_ANNEE, G_JOUR, G_SEMAINE, G_SEMAINE_ISO, G_JOUR_SEMAINE, G_HEURE,
               G_MINUTE, G_SECONDE, G_MILLI, G_AUCUN };

EGroupe eGroupe(EDP e) {
    if (e < 0 || e > 32) return G_AUCUN;
    if (e <= 2) return G_ANNEE;
    if (e <= 5) return G_TRIMESTRE;
    if (e <= 8) return G_MOIS;
    if (e <= 11) return G_JOUR_ANNEE;
    if (e <= 14) return G_JOUR;
    if (e <= 17) return G_SEMAINE;
    if (e <= 20) return G_SEMAINE_ISO;
    if (e <= 22) return G_JOUR_SEMAINE;
    if (e <= 24) return G_HEURE;
    if (e <= 27) return G_MINUTE;
    if (e <= 30) return G_SECONDE;
    return G_MILLI;
}

constexpr int64_t MS_JOUR = CDateTimeBase::MS_PAR_JOUR;

int64_t nMsAbsolu(const CDateTime& dt) {
    return static_cast<int64_t>(CDateTimeBase::s_nDateVersEntierSansControle(dt.nGetJour(), dt.nGetMois(),
                                                                             dt.nGetAnnee())) *
               MS_JOUR +
           dt.m_dwHeure;
}

int64_t nNumeroJour(const CDateTime& dt) {
    return CDateTimeBase::s_nDateVersEntierSansControle(dt.nGetJour(), dt.nGetMois(), dt.nGetAnnee());
}

void EcritI4(CAny* pcl, int32_t n) {
    pcl->__SetType(ANYTYPE_KLI4);
    pcl->SetValue(&n);
}

}  // namespace

CFonctionDatePart::EDatePart CFonctionDatePart::s_eParseDatePart(const wchar_t* pszNom, int eOp) {
    if (!pszNom) return DP_AUCUNE;
    if (!wcscasecmp(pszNom, L"w")) return DP_WEEKDAY;
    for (int i = 0; i < 33; ++i) {
        if (wcscasecmp(pszNom, tabNoms[i]) != 0) continue;
        const auto e = static_cast<EDatePart>(i);
        if (eGroupe(e) == G_SEMAINE_ISO && eOp != OPDATEPART) return DP_AUCUNE;
        return e;
    }
    return DP_AUCUNE;
}

const wchar_t* CFonctionDatePart::s_pszNomPartie(EDatePart e) { return e >= 0 && e <= 32 ? tabNoms[e] : L""; }

bool CFonctionDatePart::__bIsBadPartOfTime(EDatePart e, unsigned nChiffres) {
    switch (eGroupe(e)) {
        case G_HEURE: return false;
        case G_MINUTE: return nChiffres < 4;
        case G_SECONDE: return nChiffres < 6;
        case G_MILLI: return nChiffres < 9;
        default: return true;
    }
}

CFonctionDatePart::CFonctionDatePart(eOPEXPRESSION eOp, EDatePart ePart, COpExpression* pclOp1, COpExpression* pclOp2,
                                     ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, pclOp2, piRequete), m_ePartie(ePart) {}

CFonctionDatePart::CFonctionDatePart() = default;
CFonctionDatePart::~CFonctionDatePart() = default;

// ---- Typing ----

eNQTYPES CFonctionDatePart::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                       IDataAccessSqlOp* piAcces) {
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    switch (static_cast<int>(m_eOp)) {
        case OPDATEADD: {
            const eNQTYPES t =
                m_pclOperande2 ? m_pclOperande2->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
            m_eTypeNQ = t == NQTYPE_HEURE || t == NQTYPE_DATE ? t : NQTYPE_DATEHEURE;
            break;
        }
        case OPDATEDIFF: case OPDATEPART: m_eTypeNQ = NQTYPE_I4; break;
        case OPDATEDIFF_BIG: m_eTypeNQ = NQTYPE_I8; break;
        default: break;
    }
    return m_eTypeNQ;
}

uint16_t CFonctionDatePart::vwGetKLType(CCorrecteurSql* pclCorrecteur) {
    switch (static_cast<int>(m_eOp)) {
        case OPDATEADD: {
            const uint16_t u = m_pclOperande2 ? m_pclOperande2->vwGetKLType(pclCorrecteur) : 0;
            if (u == ANYTYPE_KLDATEW || u == ANYTYPE_KLDATEA) return ANYTYPE_KLDATEW;
            if (u == ANYTYPE_KLTIMEW || u == ANYTYPE_KLTIMEA) return ANYTYPE_KLTIMEW;
            return ANYTYPE_KLDATETIME;
        }
        case OPDATEDIFF: case OPDATEPART: return ANYTYPE_KLI4;
        case OPDATEDIFF_BIG: return ANYTYPE_KLI8;
        default: return 0;
    }
}

int CFonctionDatePart::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                          IDataAccessSqlOp* piAcces, int bAvecTerminateur) const {
    if (m_eOp == OPDATEADD) {
        const eNQTYPES t = const_cast<CFonctionDatePart*>(this)->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
        if (t == NQTYPE_DATE) return 9;
        if (t == NQTYPE_HEURE && m_pclOperande2)
            return m_pclOperande2->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, bAvecTerminateur);
        return 8;
    }
    return m_eOp == OPDATEDIFF_BIG ? 8 : 4;
}

// ---- Check ----

bool CFonctionDatePart::__bVerifiePartieHeure(CCorrecteurSql* pclCorrecteur, unsigned nChiffres) {
    if (!__bIsBadPartOfTime(m_ePartie, nChiffres)) return true;
    if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
        pclErreurs->bLeveErreur(100, m_pclOperande1->clGetTokenExpression().stGetPosition(),
                                s_pszNomPartie(m_ePartie), nChiffres);
    return false;
}

bool CFonctionDatePart::__bVerifiePartieDate(CCorrecteurSql* pclCorrecteur) {
    if (m_ePartie < DP_HOUR) return true;
    if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
        pclErreurs->bLeveErreur(99, m_pclOperande1->clGetTokenExpression().stGetPosition(), s_pszNomPartie(m_ePartie));
    return false;
}

bool CFonctionDatePart::_bVerifieDateAdd(CCorrecteurSql* pclCorrecteur) {
    if (!m_pclOperande2) return true;
    const eNQTYPES t = eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    if (t == NQTYPE_HEURE) {
        const int n = m_pclOperande2->nGetTaillePhysique(pclCorrecteur, pclGetRequete(), nullptr, 1) - 1;
        return __bVerifiePartieHeure(pclCorrecteur, n > 0 ? static_cast<unsigned>(n) : 0);
    }
    if (t == NQTYPE_DATE) return __bVerifiePartieDate(pclCorrecteur);
    return _bVerifieExpressionConvertibleDate(pclCorrecteur, m_pclOperande2, 3, s_pszGetOperateur(m_eOp));
}

bool CFonctionDatePart::_bVerifieDateDiff(CCorrecteurSql* pclCorrecteur) {
    if (!m_pclOperande1 || !m_pclOperande2) return true;
    ICommandeForOp* pi = pclGetRequete();
    if (m_pclOperande1->eGetTypeNQ(pclCorrecteur, pi, nullptr) == NQTYPE_HEURE &&
        m_pclOperande2->eGetTypeNQ(pclCorrecteur, pi, nullptr) == NQTYPE_HEURE) {
        const int n1 = m_pclOperande1->nGetTaillePhysique(pclCorrecteur, pi, nullptr, 1);
        const int n2 = m_pclOperande2->nGetTaillePhysique(pclCorrecteur, pi, nullptr, 1);
        const int n = (n1 < n2 ? n1 : n2) - 1;
        return __bVerifiePartieHeure(pclCorrecteur, n > 0 ? static_cast<unsigned>(n) : 0);
    }
    const wchar_t* pszNom = s_pszGetOperateur(m_eOp);
    return _bVerifieExpressionConvertibleDate(pclCorrecteur, m_pclOperande1, 2, pszNom) &&
           _bVerifieExpressionConvertibleDate(pclCorrecteur, m_pclOperande2, 3, pszNom);
}

bool CFonctionDatePart::_bVerifieDatePart(CCorrecteurSql* pclCorrecteur) {
    if (!m_pclOperande1) return true;
    const eNQTYPES t = m_pclOperande1->eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    if (t == NQTYPE_HEURE) {
        const int n = m_pclOperande1->nGetTaillePhysique(pclCorrecteur, pclGetRequete(), nullptr, 1) - 1;
        return __bVerifiePartieHeure(pclCorrecteur, n > 0 ? static_cast<unsigned>(n) : 0);
    }
    if (t == NQTYPE_DATE) return __bVerifiePartieDate(pclCorrecteur);
    return _bVerifieExpressionConvertibleDate(pclCorrecteur, m_pclOperande1, 2, s_pszGetOperateur(m_eOp));
}

bool CFonctionDatePart::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (!COpExpression::bVerifie(pclCorrecteur, nMode)) return false;
    m_eTypeNQ = NQTYPE_AUCUN;
    eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    switch (static_cast<int>(m_eOp)) {
        case OPDATEADD: return _bVerifieDateAdd(pclCorrecteur);
        case OPDATEDIFF: case OPDATEDIFF_BIG: return _bVerifieDateDiff(pclCorrecteur);
        case OPDATEPART: return _bVerifieDatePart(pclCorrecteur);
        default: return true;
    }
}

// ---- Evaluation ----

void CFonctionDatePart::Evalue(CAny* pclResultat) {
    switch (static_cast<int>(m_eOp)) {
        case OPDATEADD: _EvalueAdd(pclResultat); break;
        case OPDATEDIFF: case OPDATEDIFF_BIG: _EvalueDiff(pclResultat); break;
        case OPDATEPART: _EvaluePart(pclResultat); break;
        default: break;
    }
}

bool CFonctionDatePart::bEvalue() { return _bEvalueDansValeur(); }

void CFonctionDatePart::_EvalueAdd(CAny* pcl) {
    const wchar_t* pszNom = s_pszGetOperateur(m_eOp);
    int n = 0;
    CDateTime dt;
    dt.InitDate();
    if (!m_pclOperande1 || !m_pclOperande2 || !_xbGetValeurEntier(m_pclOperande1, 2, pszNom, n) ||
        !_xbGetValeurDate(m_pclOperande2, 3, pszNom, true, dt))
        return EcritNull(pcl, ANYTYPE_KLDATEW);
    // A refused shift leaves the value as it was.
    const CDateTime clAvant = dt;
    bool b = true;
    auto Jours = [&](int64_t j) { b = j >= INT32_MIN && j <= INT32_MAX && dt.bDecaleJour(static_cast<int>(j)); };
    auto Mois = [&](int64_t m) { b = m >= INT32_MIN && m <= INT32_MAX && dt.bDecaleMois(static_cast<int>(m)); };
    switch (eGroupe(m_ePartie)) {
        case G_ANNEE: b = dt.bDecaleAnnee(n); break;
        case G_TRIMESTRE: Mois(static_cast<int64_t>(n) * 3); break;
        case G_MOIS: Mois(n); break;
        case G_SEMAINE: Jours(static_cast<int64_t>(n) * 7); break;
        case G_SEMAINE_ISO: break;
        case G_HEURE: b = dt.bDecaleMilli(static_cast<int64_t>(n) * 3600000); break;
        case G_MINUTE: b = dt.bDecaleMilli(static_cast<int64_t>(n) * 60000); break;
        case G_SECONDE: b = dt.bDecaleMilli(static_cast<int64_t>(n) * 1000); break;
        case G_MILLI: b = dt.bDecaleMilli(n); break;
        default: Jours(n); break;
    }
    if (!b) dt = clAvant;
    pcl->__SetType(ANYTYPE_KLDATETIME);
    pcl->SetValue(&dt);
    if (m_eTypeNQ == NQTYPE_DATE) pcl->__nCastTo(ANYTYPE_KLDATEW, nullptr, 0);
    else if (m_eTypeNQ == NQTYPE_HEURE) pcl->__nCastTo(ANYTYPE_KLTIMEW, nullptr, 0);
}

void CFonctionDatePart::_EvalueDiff(CAny* pcl) {
    const wchar_t* pszNom = s_pszGetOperateur(m_eOp);
    CDateTime a, b;
    a.InitDate();
    b.InitDate();
    if (!m_pclOperande1 || !m_pclOperande2 || !_xbGetValeurDate(m_pclOperande1, 2, pszNom, true, a) ||
        !_xbGetValeurDate(m_pclOperande2, 3, pszNom, true, b))
        return EcritNull(pcl, ANYTYPE_KLI4);
    const int64_t ya = a.nGetAnnee(), yb = b.nGetAnnee(), ma = a.nGetMois(), mb = b.nGetMois();
    // Milliseconds between the two values once the time is cut to a unit.
    auto Ecart = [&](uint32_t nUnite) {
        return (nMsAbsolu(b) - b.m_dwHeure % nUnite) - (nMsAbsolu(a) - a.m_dwHeure % nUnite);
    };
    int64_t d = 0;
    switch (eGroupe(m_ePartie)) {
        case G_ANNEE: d = yb - ya; break;
        case G_TRIMESTRE: d = ((yb - ya) * 12 + ((mb - 1) / 3 * 3) - ((ma - 1) / 3 * 3)) / 3; break;
        case G_MOIS: d = (yb - ya) * 12 + mb - ma; break;
        case G_SEMAINE:
            d = ((nNumeroJour(b) - b.nGetJourDeLaSemaine()) - (nNumeroJour(a) - a.nGetJourDeLaSemaine())) / 7;
            break;
        case G_SEMAINE_ISO: d = 0; break;
        case G_HEURE: d = Ecart(3600000) / 3600000; break;
        case G_MINUTE: d = Ecart(60000) / 60000; break;
        case G_SECONDE: d = Ecart(1000) / 1000; break;
        case G_MILLI: d = Ecart(1); break;
        default: d = Ecart(static_cast<uint32_t>(MS_JOUR)) / MS_JOUR; break;
    }
    if (m_eOp == OPDATEDIFF_BIG) {
        pcl->__SetType(ANYTYPE_KLI8);
        pcl->SetValue(&d);
        return;
    }
    if (d < INT32_MIN || d > INT32_MAX) xThrowErrorSQL(13, 5, SQLERR_DATEDIFF);
    EcritI4(pcl, static_cast<int32_t>(d));
}

void CFonctionDatePart::_EvaluePart(CAny* pcl) {
    CDateTime dt;
    dt.InitDate();
    if (!m_pclOperande1 || !_xbGetValeurDate(m_pclOperande1, 2, s_pszGetOperateur(m_eOp), true, dt))
        return EcritNull(pcl, ANYTYPE_KLI4);
    const uint32_t t = dt.m_dwHeure;
    int32_t n = 0;
    switch (eGroupe(m_ePartie)) {
        case G_ANNEE: n = dt.nGetAnnee(); break;
        case G_TRIMESTRE: n = (dt.nGetMois() - 1) / 3 + 1; break;
        case G_MOIS: n = dt.nGetMois(); break;
        case G_JOUR_ANNEE: n = dt.nGetJourDansAnnee(); break;
        case G_JOUR: n = dt.nGetJour(); break;
        case G_SEMAINE: {
            CDateTime clPremier;
            clPremier.InitDate();
            clPremier.Set(dt.nGetAnnee(), 1, 1, 0, 0, 0, 0);
            n = (clPremier.nGetJourDeLaSemaine() + dt.nGetJourDansAnnee() - 1) / 7 + 1;
            break;
        }
        case G_SEMAINE_ISO: {
            int nAnnee = 0, nSemaine = 0, nJour = 0;
            dt.VersISO8601YWD(nAnnee, nSemaine, nJour);
            n = nSemaine;
            break;
        }
        case G_JOUR_SEMAINE: n = dt.nGetJourDeLaSemaine() + 1; break;
        case G_HEURE: n = static_cast<int32_t>(t / 3600000); break;
        case G_MINUTE: n = static_cast<int32_t>(t % 3600000 / 60000); break;
        case G_SECONDE: n = static_cast<int32_t>(t % 60000 / 1000); break;
        case G_MILLI: n = static_cast<int32_t>(t % 1000); break;
        default: break;
    }
    EcritI4(pcl, n);
}

// ---- SQL text, normal form, copies ----

void CFonctionDatePart::__Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                                CTabValParser* pclValeurs) const {
    if (bNormalise) ps->nConcat(L" ");
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"(");
    ps->nConcat(s_pszNomPartie(m_ePartie));
    for (COpExpression* pcl : {m_pclOperande1, m_pclOperande2}) {
        if (!pcl) continue;
        ps->nConcat(L",");
        if (bNormalise) pcl->vxNormalize(ps, pclValeurs);
        else pcl->vbGetSQL(ps, piCible, clFlags);
    }
    ps->nConcat(L")");
}

bool CFonctionDatePart::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

void CFonctionDatePart::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    __Ecrit(ps, true, nullptr, CGetSqlFlags{}, pclValeurs);
}

COpExpression* CFonctionDatePart::Duplique(int a, int b) const {
    return _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression* pcl2) {
        return new CFonctionDatePart(m_eOp, m_ePartie, pcl1, pcl2, pclGetRequete());
    });
}

void CFonctionDatePart::vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                                      ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    if (const auto* pcl = dynamic_cast<const CFonctionDatePart*>(pclSource)) m_ePartie = pcl->m_ePartie;
}

COpExpression* CFonctionDatePart::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers<COpExpression>(new CFonctionDatePart(), this, pclContexte, pclTable, piInfo,
                                                nOptions);
}
