// The numeric functions: check (date mode, table manager, generator seed),
// item and language types, digits, evaluation of each kind, SQL text,
// normal form and copies.
#include "sql/fonctions/FonctionMath.h"

#include <cmath>
#include <cwchar>
#include <iterator>
#include <cstring>

#include "base/abi/ITableManager.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/Money.h"
#include "base/platform/WinApi.h"
#include "base/random/KVSystemRandom.h"
#include "base/strings/kldstr.h"
#include "sql/fonctions/detail/OutilsFonctions.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/types/ConversionTypes.h"

using fonctions_detail::bTexteW;
using fonctions_detail::Puissance10;
using fonctions_detail::u128;

namespace {

// A node is prepared by bVerifie, which settles the result type, decides whether ROUND or TRUNC
// works on a date, fetches the table manager and seeds the generator. Evalue and bEvalue then both
// go through _Calcule, which writes into the node's own value. Date mode goes to __EvalueDate;
// rounding and absolute value have their own methods because they keep money and decimal types,
// and most other kinds compute on 8-byte reals. The types announced by eGetTypeNQ and vwGetKLType
// have to agree with what these methods store. Copies take over the date mode and table manager
// but draw their own random seed.
constexpr int
    OPSIN = 34, OPCOS = 35, OPTAN = 36, OPACOS = 37, OPASIN = 38, OPATAN = 39, OPROUND = 59, OPSQRT = 60, OPABS = 61,
    OPEXP = 62, OPFLOOR = 63, OPLN = 64, OPLOG = 65, OPMOD = 66, OPPI = 67, OPPOWER = 68, OPSIGN = 69, OPTRUNC = 70,
    OPLOG10 = 71, OPCEILING = 72, OPCEIL = 110, OPCBRT = 111, OPDEGREES = 112, OPDIV = 113, OPRADIANS = 114,
    OPRANDOM = 115, OPUUID = 116, OPLAST_INSERT_ID = 117, OPATAN2 = 134, OPRAND = 170;

constexpr double PI = 3.141592653589793;

bool bTexte8(unsigned u) { return u == ANYTYPE_KLPSTRA || u == ANYTYPE_KLDSTRA; }
bool bPlafondPlancher(int e) { return e == OPFLOOR || e == OPCEILING || e == OPCEIL; }

// The kinds whose result is always an 8-byte real.
bool bReel(int e) {
    // ROUND, TRUNC, ABS and the floor and ceiling kinds are absent because their result type
    // depends on the operand.
    switch (e) {
        case OPSIN: case OPCOS: case OPTAN: case OPACOS: case OPASIN: case OPATAN: case OPSQRT: case OPEXP:
        case OPLN: case OPLOG: case OPMOD: case OPPI: case OPPOWER: case OPSIGN: case OPLOG10: case OPCBRT:
        case OPDEGREES: case OPDIV: case OPRADIANS: case OPATAN2:
            return true;
        default: return false;
    }
}

void EcritReel(CAny* pcl, double d) {
    pcl->__SetType(ANYTYPE_KLR8);
    pcl->SetValue(&d);
}

void NullReel(CAny* pcl) {
    // The type is set before the null mark, so the null result is still typed as an 8-byte real.
    EcritReel(pcl, 0);
    pcl->SetNull();
}

// The value as an 8-byte real; false when it has none.
bool bLitReel(const CAny& cl, double* pd) {
    // The cast changes a value in place, so it is done on a copy and the caller's value keeps its
    // type. Return codes of 100 and above count as failures.
    CAny c = cl;
    if (c.nGetTypeCode() != ANYTYPE_KLR8 && c.__nCastTo(ANYTYPE_KLR8, nullptr, 0) >= 100) return false;
    return c.nGetREAL(pd) < 100;
}

// The value cut toward zero to a 4-byte integer. Values beyond the range
// saturate at its ends and a value with no number reads 0: the function
// stays defined for every input.
int32_t nTronque4(double d) {
    // This test comes first because NaN fails both comparisons below and would reach the cast,
    // which is undefined for it. Ordinary values lose their fraction: -3.9 gives -3.
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

// ---- Decimal values: 16-byte magnitude, scale, sign ----

// Rounds a decimal to d decimals: mode 0 half away from zero, 1 toward minus
// infinity, 2 toward plus infinity. A scale at or below d is kept.
void ArrondiDecimal(CAny* pcl, int d, int nMode) {
    // The 18 bytes are the magnitude in bytes 0 to 15, lowest first, then the scale in byte 16 and
    // the sign in byte 17, where nonzero means negative.
    uint8_t aby[18] = {};
    pcl->nFillDataBuffer(aby);
    u128 m = 0;
    for (int i = 15; i >= 0; --i) m = (m << 8) | aby[i];
    const int nEchelle = aby[16];
    const bool bNegatif = aby[17] != 0;
    // Returns without writing, so a value with few decimals is not padded: 2.5 rounded to 3
    // decimals keeps scale 1.
    if (nEchelle <= d) return;
    const u128 f = Puissance10(nEchelle - d);
    const u128 q = m / f, r = m % f;
    u128 n = q;
    // Works on the magnitude, so the sign decides which directed mode adds one. For 2.345 to 2
    // decimals, f is 10, q 234 and r 5; twice r reaches f, giving 2.35. In mode 1, -2.341 leaves r
    // 1 and becomes -2.35, while 2.341 stays at 2.34.
    if (nMode == 0) n = r * 2 >= f ? q + 1 : q;
    else if ((nMode == 1 && bNegatif && r) || (nMode == 2 && !bNegatif && r)) n = q + 1;
    for (int i = 0; i < 16; ++i) aby[i] = static_cast<uint8_t>(n >> (8 * i));
    aby[16] = static_cast<uint8_t>(d);
    // Clears the sign when nothing is left, so -0.4 rounded to 0 decimals is plain 0 and not a
    // negative zero.
    aby[17] = n == 0 ? 0 : aby[17];
    pcl->SetValue(aby, 18);
}

void AbsDecimal(CAny* pcl) {
    uint8_t aby[18] = {};
    pcl->nFillDataBuffer(aby);
    aby[17] = 0;
    pcl->SetValue(aby, 18);
}

// The date format models of ROUND and TRUNC, sorted by name.
struct SFormat {
    const wchar_t* pszNom;
    uint32_t nGroupe;
};
// __eGetFormat searches this table by halves, so a new name must be inserted in case-insensitive
// order or it and its neighbours may not be found. The number is the case that __EvalueDate runs,
// and several names may share one.
constexpr SFormat tabFormats[] = {
    {L"CC", 0},    {L"D", 9},     {L"DAY", 9},   {L"DD", 8},     {L"DDD", 8},  {L"DY", 9},   {L"HH", 10},
    {L"HH12", 10}, {L"HH24", 10}, {L"I", 2},     {L"IW", 6},     {L"IY", 2},   {L"IYY", 2},  {L"IYYY", 2},
    {L"J", 8},     {L"MI", 11},   {L"MM", 4},    {L"MON", 4},    {L"MONTH", 4}, {L"Q", 3},   {L"RM", 4},
    {L"SCC", 0},   {L"SYEAR", 1}, {L"SYYYY", 1}, {L"W", 7},      {L"WW", 5},   {L"Y", 1},    {L"YEAR", 1},
    {L"YY", 1},    {L"YYY", 1},   {L"YYYY", 1},
};

}  // namespace

// Binary search without regard to case; a null or unknown name gives group 8, the whole day. For
// "mm" the search visits MI, SYYYY, Q and MON before it meets MM and returns 4.
uint32_t CFonctionMath::__eGetFormat(const wchar_t* psz) {
    if (!psz) return 8;
    int nBas = 0, nHaut = static_cast<int>(std::size(tabFormats)) - 1;
    while (nBas <= nHaut) {
        const int nMilieu = (nBas + nHaut) / 2;
        const int n = wcscasecmp(psz, tabFormats[nMilieu].pszNom);
        if (n == 0) return tabFormats[nMilieu].nGroupe;
        if (n < 0) nHaut = nMilieu - 1;
        else nBas = nMilieu + 1;
    }
    return 8;
}

// Moves the date to the start of its period, or for ROUND possibly to the next one, then treats
// the time of day separately. The result is stored as a date-time and narrowed at the end if the
// node was typed as a date.
void CFonctionMath::__EvalueDate(CAny* pcl) {
    // The format group: fixed once for no format or a constant one, else
    // looked up at every evaluation.
    if (!m_bFormatFixe) {
        uint32_t nGroupe = 8;
        if (m_pclOperande2) {
            CAny clFormat;
            m_pclOperande2->Evalue(&clFormat);
            CXYString<wchar_t> s;
            if (!clFormat.bIsNull()) clFormat.__nFillString(s, nullptr);
            nGroupe = __eGetFormat(s.pszGet() ? s.pszGet() : L"");
        }
        m_nGroupeFormat = nGroupe;
        // Once this is true the format operand is not evaluated again by this node; a format that
        // varies from row to row keeps it false.
        m_bFormatFixe = !m_pclOperande2 || m_pclOperande2->vbConstant(1);
    }
    // Starts as the empty date-time and stays so when the operand is null or cannot be converted;
    // the result is then the empty date-time, not NULL.
    CDateTime dt{};
    dt.m_dwDate = 0;
    dt.m_dwHeure = 0;
    {
        CAny cl;
        m_pclOperande1->Evalue(&cl);
        if (!cl.bIsNull() && (cl.nGetTypeCode() == ANYTYPE_KLDATETIME ||
                              cl.__nCastTo(ANYTYPE_KLDATETIME, nullptr, 0) < 100))
            cl.nFillBuffer(&dt);
    }
    const bool bRound = m_eOp == OPROUND;
    // The empty date-time has no calendar day: only its time is moved.
    const bool bDate = dt.nGetAnnee() != 0;
    // The original parts and time are saved here because Jour overwrites dt and sets its time to
    // midnight, while the rounding tests still need the old values.
    const int y = dt.nGetAnnee(), m = dt.nGetMois(), d = dt.nGetJour();
    const uint32_t t = dt.m_dwHeure;
    auto Jour = [&](int nAnnee, int nMois, int nJour) { dt.Set(nAnnee, nMois, nJour, 0, 0, 0, 0); };
    const uint32_t g = m_nGroupeFormat;
    if (bDate) switch (g) {
        case 0: {
            // Centuries begin in a year ending in 01: 2000 gives 2000 - 99 = 1901, and 2001 gives
            // 2100 - 99 = 2001.
            const int s0 = (y + 99) / 100 * 100 - 99;
            Jour(bRound && y - s0 > 50 ? s0 + 100 : s0, 1, 1);
            break;
        }
        case 1:
            Jour(y, 1, 1);
            // The shift starts from 1 January already stored in dt, so any day from July on rounds
            // to 1 January of the next year.
            if (bRound && m > 6) dt.bDecaleAnnee(1);
            break;
        case 2:
            if (bRound) Jour(m <= 6 ? y - 1 : y, 12, 31);
            else Jour(y - 1, 12, 31);
            break;
        case 3: {
            // First month of the quarter: month 5 gives 4 / 3 * 3 + 1 = 4. ROUND moves on from the
            // 16th of the middle month, so 15 May goes to 1 April and 16 May to 1 July.
            const int nPremier = (m - 1) / 3 * 3 + 1;
            Jour(y, nPremier, 1);
            if (bRound && (m == nPremier + 2 || (m == nPremier + 1 && d > 15))) dt.bDecaleMois(3);
            break;
        }
        case 4:
            Jour(y, m, 1);
            // The move is made from day 1, so no month length gets in the way: 31 January becomes
            // 1 January, then 1 February.
            if (bRound && d > 15) dt.bDecaleMois(1);
            break;
        case 5: case 6: case 7: {
            CDateTime ref{};
            ref.m_dwDate = 0;
            ref.m_dwHeure = 0;
            if (g == 5) ref.Set(y, 1, 1, 0, 0, 0, 0);
            else if (g == 6) ref.Set(y - 1, 12, 31, 0, 0, 0, 0);
            else ref.Set(y, m, 1, 0, 0, 0, 0);
            Jour(y, m, d);
            // Days elapsed since the weekday of the reference date last occurred; adding 7 keeps
            // the difference from going negative. For group 7, a month starting on a Wednesday
            // puts Friday the 17th at n = 2, back to the 15th. ROUND goes forward when more than 3
            // days have passed: Tuesday the 21st has n = 6 and moves to the 22nd.
            const int n = (dt.nGetJourDeLaSemaine() - ref.nGetJourDeLaSemaine() + 7) % 7;
            if (bRound && n > 3) dt.bDecaleJour(7 - n);
            else dt.bDecaleJour(-n);
            break;
        }
        case 8:
            Jour(y, m, d);
            // 43200000 ms is noon, so noon itself already rounds to the next day. The saved t is
            // tested because dt now holds midnight.
            if (bRound && t > 43199999) dt.bDecaleJour(1);
            break;
        case 9: {
            Jour(y, m, d);
            const int w = dt.nGetJourDeLaSemaine();
            // Weekday 1 opens the week and weekday 0 closes it. ROUND switches to the next week at
            // noon of weekday 4, the middle of the seven days: weekday 5 moves 8 - 5 = 3 days
            // forward, while weekday 3 moves 2 days back.
            const bool bSuivant = bRound && (w == 0 || w == 5 || w == 6 || (w == 4 && t >= 43200000));
            if (bSuivant) dt.bDecaleJour(w == 0 ? 1 : 8 - w);
            else dt.bDecaleJour(w == 0 ? -6 : 1 - w);
            break;
        }
        default: break;
    }
    if (g == 10) {
        // Milliseconds past the full hour: 10:20 is 37200000, with a remainder of 1200000, and is
        // cut to 36000000. This step also runs for the empty date, whose calendar part was skipped
        // above.
        const uint32_t nReste = t % 3600000;
        dt.m_dwHeure = t - nReste;
        if (bRound && nReste > 1859999) dt.bDecaleMilli(3600000);
    } else if (g == 11) {
        const uint32_t nReste = t % 60000;
        dt.m_dwHeure = t - nReste;
        if (bRound && nReste > 30999) dt.bDecaleMilli(60000);
    } else {
        // Date groups end at midnight; for the empty date, which did not pass through Jour, this
        // is what clears the time.
        dt.m_dwHeure = 0;
    }
    pcl->__SetType(ANYTYPE_KLDATETIME);
    pcl->SetValue(&dt);
    // The work is done on a date-time, so a node typed as a date has to be converted back to match
    // the type it announced.
    if (m_eTypeNQ == NQTYPE_DATE) pcl->__nCastTo(128, nullptr, 0);
}

CFonctionMath::CFonctionMath(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2,
                             ICommandeForOp* piRequete)
    : COpExpression(eOp, pclOp1, pclOp2, piRequete) {}

CFonctionMath::CFonctionMath() = default;
CFonctionMath::~CFonctionMath() = default;

// These kinds give a new value at each evaluation, so one result cannot stand for several calls.
bool CFonctionMath::vbOpDeterministic() const { return m_eOp != OPRAND && m_eOp != OPRANDOM && m_eOp != OPUUID; }

// ---- Generator ----

void CFonctionMath::_Graine() {
    // One 64-bit word comes from the system and the second is mixed from it. The mixing maps zero
    // to zero and nothing else to it, so a first word of 0, which enters the mixing as the added
    // constant, yields a nonzero second word. The state is therefore not all zero, from which the
    // generator could not move.
    uint64_t nGraine = 0;
    CKVSystemRandom::GenerateBuffer(&nGraine, sizeof nGraine);
    uint64_t z = nGraine + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    m_s0 = nGraine;
    m_s1 = z ^ (z >> 31);
    m_bGraine = true;
}

double CFonctionMath::_dTirage() {
    // Covers nodes that did not seed themselves in bVerifie, such as a copy evaluated without a
    // new check.
    if (!m_bGraine) _Graine();
    auto Rotl = [](uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    // One xoroshiro128+ step: the output is the sum of the two words before they are changed, so
    // it must be taken first. The second word is combined with the old first word before that one
    // is rotated.
    const uint64_t r = m_s0 + m_s1;
    const uint64_t s1 = m_s1 ^ m_s0;
    m_s0 = Rotl(m_s0, 55) ^ s1 ^ (s1 << 14);
    m_s1 = Rotl(s1, 36);
    const double d = std::ldexp(static_cast<double>(r), -64);
    // Converting a value of r close to 2^64 can round up to exactly 2^64, which scales to 1.0. It
    // is folded to 0.0 so the result stays at or above 0 and below 1.
    return d >= 1.0 ? 0.0 : d;
}

// ---- Check and typing ----

bool CFonctionMath::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    // Operands are checked before their types are read, and the first failure stops the check.
    // Everything that evaluation relies on is set here, so it must run again when the operands
    // change.
    eNQTYPES t1 = NQTYPE_AUCUN;
    if (m_pclOperande1) {
        if (!m_pclOperande1->bVerifie(pclCorrecteur, nMode)) return false;
        t1 = m_pclOperande1->eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
        // The format text is not resolved against an enclosing column.
        if ((m_eOp == OPROUND || m_eOp == OPTRUNC) && (t1 == NQTYPE_DATE || t1 == NQTYPE_DATEHEURE))
            pclCorrecteur->SetInfoDerniereColonne(0, nullptr, nullptr);
    }
    if (m_pclOperande2 && !m_pclOperande2->bVerifie(pclCorrecteur, nMode)) return false;
    // eGetTypeNQ returns a type it already knows, so the old one is erased first to have it worked
    // out from the operands just checked.
    m_eTypeNQ = NQTYPE_AUCUN;
    eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    m_nModeDate = 0;
    if ((m_eOp == OPROUND || m_eOp == OPTRUNC) && m_pclOperande1) {
        const bool bDate = t1 == NQTYPE_DATE || t1 == NQTYPE_DATEHEURE;
        if (m_pclOperande2) {
            const eNQTYPES t2 = m_pclOperande2->eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
            // The size includes the terminator, so 9 and 18 stand for texts of 8 and 17
            // characters. Such a text counts as a date when the second operand is a text as well;
            // with a number as second operand it is rounded as a number.
            const int n = m_pclOperande1->nGetTaillePhysique(pclCorrecteur, pclGetRequete(), nullptr, 1);
            m_nModeDate = bDate || (t1 == NQTYPE_TEXTE && t2 == NQTYPE_TEXTE && (n == 9 || n == 18));
        } else {
            m_nModeDate = bDate;
        }
    }
    // The pointer is borrowed from the request: this class has a default destructor and does not
    // release it here.
    if (m_eOp == OPLAST_INSERT_ID && pclGetRequete()) m_piTableManager = pclGetRequete()->vpiGetTableManager();
    // Each check draws a new seed, so a statement checked again starts another random sequence.
    if (m_eOp == OPRAND || m_eOp == OPRANDOM) _Graine();
    return true;
}

eNQTYPES CFonctionMath::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                   IDataAccessSqlOp* piAcces) {
    // The type is worked out once and kept until bVerifie clears it; a node whose type came out as
    // NQTYPE_AUCUN is worked out again at each call.
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    const int e = m_eOp;
    eNQTYPES r = NQTYPE_AUCUN;
    if (!m_pclOperande1) {
        r = e == OPUUID ? NQTYPE_TEXTE
            : e == OPLAST_INSERT_ID ? NQTYPE_I8
            : (e == OPPI || e == OPRANDOM || e == OPRAND) ? NQTYPE_R8
                                                            : NQTYPE_AUCUN;
    } else {
        const eNQTYPES t = m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces);
        auto Plafond = [&]() {
            // Without a number of decimals a money value becomes an 8-byte integer; with one it
            // stays money. __EvalueRoundFloorCeil makes the same choice, and the two must change
            // together.
            if (t == NQTYPE_MONETAIRE) return m_pclOperande2 ? NQTYPE_MONETAIRE : NQTYPE_I8;
            return t == NQTYPE_NUMERIQUE ? NQTYPE_NUMERIQUE : NQTYPE_R8;
        };
        if (bReel(e)) {
            r = NQTYPE_R8;
        } else if (e == OPABS) {
            r = t == NQTYPE_MONETAIRE ? NQTYPE_MONETAIRE : t == NQTYPE_NUMERIQUE ? NQTYPE_NUMERIQUE : NQTYPE_R8;
        } else if (bPlafondPlancher(e)) {
            r = Plafond();
        } else if (e == OPROUND || e == OPTRUNC) {
            const int n = m_pclOperande1->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, 1);
            if (t == NQTYPE_DATE || t == NQTYPE_DATEHEURE) {
                r = t;
            } else if (t == NQTYPE_TEXTE && e == OPROUND) {
                const bool bFormat =
                    !m_pclOperande2 || m_pclOperande2->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) == NQTYPE_TEXTE;
                // A text is rounded as a date if the format is absent or is itself a text and the
                // size fits 8 or 17 characters plus the terminator; otherwise it is rounded as a
                // real.
                r = bFormat && (n == 9 || n == 18) ? NQTYPE_DATEHEURE : NQTYPE_R8;
            } else if (t == NQTYPE_TEXTE) {
                r = !m_pclOperande2 ? NQTYPE_R8 : n == 36 ? NQTYPE_DATE : NQTYPE_DATEHEURE;
            } else {
                r = e == OPROUND ? Plafond() : NQTYPE_R8;
            }
        }
    }
    m_eTypeNQ = r;
    return r;
}

uint16_t CFonctionMath::vwGetKLType(CCorrecteurSql* pclCorrecteur) {
    const int e = m_eOp;
    // Mirrors eGetTypeNQ in terms of storage types, without caching: the operands are asked at
    // each call. A change to the result type of one kind belongs in both methods.
    if (!m_pclOperande1) {
        return e == OPUUID ? ANYTYPE_KLDSTRA
               : e == OPLAST_INSERT_ID ? ANYTYPE_KLI8
               : (e == OPPI || e == OPRANDOM || e == OPRAND) ? ANYTYPE_KLR8
                                                               : ANYTYPE_KLCONVOYEUR;
    }
    const unsigned u = m_pclOperande1->vwGetKLType(pclCorrecteur);
    auto Plafond = [&]() -> uint16_t {
        if (u == ANYTYPE_KLCY) return m_pclOperande2 ? ANYTYPE_KLCY : ANYTYPE_KLI8;
        return u == ANYTYPE_KLDECIMAL ? ANYTYPE_KLDECIMAL : ANYTYPE_KLR8;
    };
    if (bReel(e)) return ANYTYPE_KLR8;
    if (e == OPABS) return u == ANYTYPE_KLCY || u == ANYTYPE_KLDECIMAL ? static_cast<uint16_t>(u) : static_cast<uint16_t>(ANYTYPE_KLR8);
    if (bPlafondPlancher(e)) return Plafond();
    if (e != OPROUND && e != OPTRUNC) return ANYTYPE_KLCONVOYEUR;
    if (u == ANYTYPE_KLDATETIME || u == 128) return static_cast<uint16_t>(u);
    const bool bTexte = bTexte8(u) || bTexteW(u);
    const int n = bTexte ? m_pclOperande1->nGetTaillePhysique(pclCorrecteur, pclGetRequete(), nullptr, 1) : 0;
    // The size of a wide text is counted in bytes at 4 per character: 8 characters and a
    // terminator make 9 for 8-bit text and 9 * 4 = 36 for wide text. The date-time sizes below, 18
    // and 72, follow the same rule.
    const bool bDate = (bTexte8(u) && n == 9) || (bTexteW(u) && n == 36);
    if (e == OPROUND) {
        if (!bTexte) return Plafond();
        const bool bFormat =
            !m_pclOperande2 || bTexte8(m_pclOperande2->vwGetKLType(pclCorrecteur)) ||
            bTexteW(m_pclOperande2->vwGetKLType(pclCorrecteur));
        if (!bFormat) return ANYTYPE_KLR8;
        if (bDate) return 128;
        return (bTexte8(u) && n == 18) || (bTexteW(u) && n == 72) ? ANYTYPE_KLDATETIME : ANYTYPE_KLR8;
    }
    if (!bTexte || !m_pclOperande2) return ANYTYPE_KLR8;
    return bDate ? 128 : ANYTYPE_KLDATETIME;
}

int CFonctionMath::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                      IDataAccessSqlOp* piAcces, int bAvecTerminateur) const {
    // A UUID is written as 32 hexadecimal digits and 4 dashes, plus one place for the terminator.
    if (m_eOp == OPUUID) return 37;
    return COpExpression::nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, bAvecTerminateur);
}

void CFonctionMath::InitializeIntegerAndDecimalPart(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                                    IDataAccessSqlOp* piAcces) {
    // These kinds keep a decimal operand's own digits; date rounding and results that are not
    // decimal are left to the base class.
    const bool bGenre = m_eOp == OPABS || bPlafondPlancher(m_eOp) || (m_eOp == OPROUND && !m_nModeDate);
    if (!bGenre || m_eTypeNQ != NQTYPE_NUMERIQUE || !m_pclOperande1) {
        COpExpression::InitializeIntegerAndDecimalPart(pclCorrecteur, piRequete, piAcces);
        return;
    }
    // The operand has to work out its own digit counts before they can be read on the next line.
    m_pclOperande1->InitializeIntegerAndDecimalPart(pclCorrecteur, piRequete, piAcces);
    int nEntiere = m_pclOperande1->nGetPartieEntiere(), nDecimale = m_pclOperande1->nGetPartieDecimale();
    // A decimal holds 38 digits in all, and the integer part has priority: 30 integer and 12
    // decimal digits become 30 and 8.
    if (nEntiere + nDecimale > 38) nDecimale = 38 - nEntiere;
    SetPartiesEntiereDecimale(nEntiere, nDecimale);
}

// ---- Evaluation ----

void CFonctionMath::Evalue(CAny* pclResultat) {
    // The result is computed in the node's own value, created on first use, and then copied out,
    // so pclGetValeur also sees the latest result. Exceptions pass through to the caller, unlike
    // in bEvalue.
    if (!m_pclValeur) SetValeur(new CAny);
    _Calcule(m_pclValeur);
    *pclResultat = *m_pclValeur;
}

bool CFonctionMath::bEvalue() {
    if (!m_pclValeur) SetValeur(new CAny);
    try {
        _Calcule(m_pclValeur);
    } catch (...) {
        // Any exception from an operand or a conversion becomes false; the node's value may then
        // be left as it was when the exception occurred.
        return false;
    }
    return true;
}

void CFonctionMath::_Calcule(CAny* pcl) {
    const int e = m_eOp;
    // Tested before the operator, since ROUND and TRUNC on dates would otherwise fall into the
    // numeric branches below.
    if (m_nModeDate) {
        __EvalueDate(pcl);
        return;
    }
    switch (e) {
        case OPRAND: case OPRANDOM: EcritReel(pcl, _dTirage()); return;
        case OPUUID: {
            GUID g{};
            UuidCreate(&g);
            wchar_t sz[40];
            std::swprintf(sz, 40, L"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", g.Data1, g.Data2, g.Data3,
                          g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                          g.Data4[7]);
            pcl->__SetType(ANYTYPE_KLDSTRA);
            pcl->__nSetString(sz, -1, nullptr);
            return;
        }
        case OPLAST_INSERT_ID: {
            // Without a table manager, for instance when the node was checked without a request,
            // the answer is 0.
            int64_t ll = m_piTableManager ? m_piTableManager->vllGetDernierIdAuto() : 0;
            pcl->__SetType(ANYTYPE_KLI8);
            pcl->SetValue(&ll);
            return;
        }
        // These kinds evaluate the operands themselves, because the common path below turns the
        // first one into a real and would lose money and decimal types.
        case OPROUND: case OPFLOOR: case OPCEILING: case OPCEIL: __EvalueRoundFloorCeil(pcl); return;
        case OPABS: __EvalueAbs(pcl); return;
        case OPPI: EcritReel(pcl, PI); return;
        default: break;
    }
    if (!m_pclOperande1) {
        NullReel(pcl);
        return;
    }
    CAny cl1;
    m_pclOperande1->Evalue(&cl1);
    double x = 0;
    if (cl1.bIsNull() || !bLitReel(cl1, &x)) {
        NullReel(pcl);
        return;
    }
    double y = 0;
    int32_t n = 0;
    if (m_pclOperande2) {
        CAny cl2;
        m_pclOperande2->Evalue(&cl2);
        // A null second operand leaves y and n at 0 and the calculation goes on; OPATAN2 is the
        // exception and returns NULL.
        if (cl2.bIsNull()) {
            if (e == OPATAN2) {
                NullReel(pcl);
                return;
            }
        } else if (e == OPDIV || e == OPLOG || e == OPATAN2) {
            bLitReel(cl2, &y);
        } else {
            // The remaining kinds use an integer, cut toward zero: an exponent of 2.9 acts as 2.
            double d = 0;
            bLitReel(cl2, &d);
            n = nTronque4(d);
        }
    }
    double r = 0;
    switch (e) {
        case OPSIN: r = std::sin(x); break;
        case OPCOS: r = std::cos(x); break;
        case OPTAN: r = std::tan(x); break;
        case OPACOS: r = std::acos(x); break;
        case OPASIN: r = std::asin(x); break;
        case OPATAN: r = std::atan(x); break;
        case OPEXP: r = std::exp(x); break;
        case OPLOG10: r = std::log10(x); break;
        case OPSQRT: r = std::sqrt(x); break;
        case OPLN: r = std::log(x); break;
        // With two operands the first is the base: LOG(2, 8) is ln 8 / ln 2 = 3. With one it is
        // the natural logarithm.
        case OPLOG: r = m_pclOperande2 ? std::log(y) / std::log(x) : std::log(x); break;
        case OPMOD: {
            // A zero divisor (NULL counts as 0) gives NULL: no remainder exists.
            if (n == 0) {
                NullReel(pcl);
                return;
            }
            // The division is done in 64 bits because the smallest 32-bit integer divided by -1
            // overflows in 32. The sign follows the dividend: -7 and 3 give -1.
            r = static_cast<double>(static_cast<int64_t>(nTronque4(x)) % n);
            break;
        }
        case OPPOWER: r = std::pow(x, static_cast<double>(n)); break;
        case OPSIGN: r = x > 0 ? 1 : x < 0 ? -1 : 0; break;
        case OPTRUNC: r = nTronque4(x); break;
        case OPCBRT: r = x <= 0 ? -std::cbrt(-x) : std::cbrt(x); break;
        case OPDEGREES: r = x * 180 / PI; break;
        case OPRADIANS: r = x * PI / 180; break;
        // A zero divisor gives 0 here, where OPMOD gives NULL.
        case OPDIV: r = y == 0 ? 0 : x / y; break;
        case OPATAN2: r = std::atan2(x, y); break;
        default: NullReel(pcl); return;
    }
    EcritReel(pcl, r);
}

void CFonctionMath::__EvalueRoundFloorCeil(CAny* pcl) {
    const int e = m_eOp;
    // Number of decimals to keep: a missing, null or unreadable operand counts as 0, and a
    // negative one is raised to 0, so rounding to tens or hundreds does not take place.
    int d = 0;
    if (m_pclOperande2) {
        CAny cl2;
        m_pclOperande2->Evalue(&cl2);
        double dd = 0;
        if (!cl2.bIsNull() && bLitReel(cl2, &dd)) d = nTronque4(dd);
        if (d < 0) d = 0;
    }
    if (!m_pclOperande1) {
        NullReel(pcl);
        return;
    }
    // Evaluated straight into the result so that its money or decimal type survives and selects
    // the branch below.
    m_pclOperande1->Evalue(pcl);
    const unsigned t = pcl->nGetTypeCode();
    if (pcl->bIsNull()) {
        // A null money, decimal or real keeps its type; any other null is retyped as a real to
        // match the announced type.
        if (t != ANYTYPE_KLR8 && t != ANYTYPE_KLDECIMAL && t != ANYTYPE_KLCY) NullReel(pcl);
        return;
    }
    if (t == ANYTYPE_KLCY) {
        CMoney st{};
        pcl->nFillBuffer(&st);
        // With 6 decimals or more the amount is left as it is.
        if (d <= 5) {
            if (e == OPROUND) pstArrMonetaire(&st, d);
            else if (e == OPFLOOR) pstArrMonetaireInf(&st, d);
            else pstArrMonetaireSup(&st, d);
        }
        // The presence of the second operand, not its value, selects the type: ROUND(x, 0) stays
        // money and ROUND(x) gives an 8-byte integer.
        if (m_pclOperande2) {
            pcl->SetValue(&st);
        } else {
            int64_t ll = lMonetaireVersTresLong(&st);
            pcl->__SetType(ANYTYPE_KLI8);
            pcl->SetValue(&ll);
        }
        return;
    }
    if (t == ANYTYPE_KLDECIMAL) {
        // The cap matches the 38 digits a decimal can hold. The last argument is the mode of
        // ArrondiDecimal: nearest, down or up.
        ArrondiDecimal(pcl, d > 38 ? 38 : d, e == OPROUND ? 0 : e == OPFLOOR ? 1 : 2);
        return;
    }
    double v = 0;
    if (!bLitReel(*pcl, &v)) {
        NullReel(pcl);
        return;
    }
    // At most 10 decimals are used for reals, so the factor m does not exceed 10^10.
    if (d > 10) d = 10;
    double m = 1;
    for (int i = 0; i < d; ++i) m *= 10;
    double r = 0;
    // Negative values are rounded by magnitude so that halves move away from zero on both sides:
    // 2.5 gives 3 and -2.5 gives -3. A bare floor after adding 0.5 would turn -2.5 into -2.
    if (e == OPROUND) r = v >= 0 ? std::floor(v * m + 0.5) / m : -(std::trunc(std::fabs(v * m) + 0.5) / m);
    else if (e == OPFLOOR) r = std::floor(v * m) / m;
    else r = std::ceil(v * m) / m;
    EcritReel(pcl, r);
}

// Money and decimals keep their type and lose their sign in place; everything else is read as a
// real, and a value that cannot be read gives NULL.
void CFonctionMath::__EvalueAbs(CAny* pcl) {
    if (!m_pclOperande1) {
        NullReel(pcl);
        return;
    }
    m_pclOperande1->Evalue(pcl);
    const unsigned t = pcl->nGetTypeCode();
    if (pcl->bIsNull()) {
        if (t != ANYTYPE_KLR8 && t != ANYTYPE_KLDECIMAL && t != ANYTYPE_KLCY) NullReel(pcl);
        return;
    }
    if (t == ANYTYPE_KLCY) {
        CMoney st{};
        pcl->nFillBuffer(&st);
        pstAbsMonetaire(&st);
        pcl->SetValue(&st);
        return;
    }
    if (t == ANYTYPE_KLDECIMAL) {
        AbsDecimal(pcl);
        return;
    }
    double v = 0;
    if (!bLitReel(*pcl, &v)) NullReel(pcl);
    else EcritReel(pcl, std::fabs(v));
}

// ---- SQL text and normal form ----

void CFonctionMath::__Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                            CTabValParser* pclValeurs) const {
    // Sends each operand down the same path as the node itself, so one whole tree is written
    // either as SQL or in normal form. The SQL path uses piCible and clFlags, the normal form
    // pclValeurs; the callers pass null or defaults for what their path ignores.
    auto Arg = [&](COpExpression* pcl) {
        if (!pcl) return;
        if (bNormalise) pcl->vxNormalize(ps, pclValeurs);
        else pcl->vbGetSQL(ps, piCible, clFlags);
    };
    // The spacing differs from the SQL text: a blank before the name and before the closing
    // bracket, none after the comma. Keep it stable, since two normal forms can match as text when
    // they are written alike.
    if (bNormalise) {
        ps->nConcat(L" ");
        ps->nConcat(s_pszGetOperateur(m_eOp));
        ps->nConcat(L"(");
        Arg(m_pclOperande1);
        if (m_pclOperande2) {
            ps->nConcat(L",");
            Arg(m_pclOperande2);
        }
        ps->nConcat(L" )");
        return;
    }
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"( ");
    Arg(m_pclOperande1);
    if (m_pclOperande2) {
        ps->nConcat(L", ");
        Arg(m_pclOperande2);
    }
    ps->nConcat(L") ");
}

bool CFonctionMath::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

void CFonctionMath::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    __Ecrit(ps, true, nullptr, CGetSqlFlags(), pclValeurs);
}

// ---- Copies: the generator words are never carried over ----

COpExpression* CFonctionMath::Duplique(int a, int b) const {
    CFonctionMath* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression* pcl2) {
        return new CFonctionMath(m_eOp, pcl1, pcl2, pclGetRequete());
    });
    // The results of bVerifie are carried over so the duplicate can be evaluated in the same mode
    // without another check. m_bFormatFixe is not copied here.
    pclNouveau->m_nModeDate = m_nModeDate;
    pclNouveau->m_piTableManager = m_piTableManager;
    pclNouveau->m_nGroupeFormat = m_nGroupeFormat;
    return pclNouveau;
}

void CFonctionMath::vxCopyContext(CContext* pclContexte, CFonctionMath* pclSource, CHashTableBounce* pclTable,
                                  ICopyContextInfo* piInfo, unsigned nOptions) {
    // The base class handles the common part first; the lines after it add what this class holds
    // itself. The table manager pointer is taken as it is, so source and copy refer to the same
    // one.
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_nModeDate = pclSource->m_nModeDate;
    m_piTableManager = pclSource->m_piTableManager;
    m_nGroupeFormat = pclSource->m_nGroupeFormat;
}

COpExpression* CFonctionMath::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                               ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionMath(), this, pclContexte, pclTable, piInfo, nOptions);
}
