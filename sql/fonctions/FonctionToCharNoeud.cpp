// TO_CHAR as an expression node: the check that chooses and analyses the
// model, typing and size, evaluation, SQL text, comparison and copies.
#include <new>

#include "base/containers/HashTableBounce.h"
#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/fonctions/FonctionToChar.h"
#include "sql/fonctions/OutilsChaines.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/QuiExecute.h"

// Turns TO_CHAR into a formatted text in two phases. The check validates the operands, then uses
// the value's type and the constant model to choose between number and date formatting, which sets
// the operator code, and finally applies the NLS text. Typing, size and evaluation afterwards only
// ask whether a date model is present and treat the rest as number formatting, so they depend on a
// completed check. Copies carry the analysed models with them and need no new parse.
CFonctionToChar::CFonctionToChar(COpExpression* pclValeur, COpExpression* pclModele, COpExpression* pclNLS,
                                 ICommandeForOp* piRequete)
    : COpExpression(OPTO_CHAR_NOMBRE, pclValeur, pclModele, piRequete), m_pclNLS(pclNLS) {
    // The node holds its own reference on the third operand, since the base constructor receives
    // only the first two; the destructor gives it back.
    if (m_pclNLS) m_pclNLS->AddRef();
}

CFonctionToChar::CFonctionToChar() = default;

CFonctionToChar::~CFonctionToChar() {
    if (m_pclNLS) m_pclNLS->dwRelease();
    _LibereModeles();
    if (m_piSymboles) m_piSymboles->dwRelease();
}

// Walks the operands with a cursor the caller starts at 0, and returns the address of the slot so
// that the operand can be replaced in place. Absent operands are skipped: with a value and an NLS
// text but no model, the calls return slot 0 (cursor 1), then slot 2 (cursor 3), then null.
COpExpression** CFonctionToChar::vppclGetOperande(unsigned& nCurseur) {
    COpExpression** tab[] = {&m_pclOperande1, &m_pclOperande2, &m_pclNLS};
    while (nCurseur < 3) {
        COpExpression** pp = tab[nCurseur++];
        if (*pp) return pp;
    }
    return nullptr;
}

// ---- Typing and size ----

uint16_t CFonctionToChar::vwGetKLType(CCorrecteurSql*) {
    return m_pclModeleDate && m_pclModeleDate->m_bUnicode ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA;
}

eNQTYPES CFonctionToChar::eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) {
    // The answer is kept after the first call, even one made before a model exists; bVerifie
    // clears it once the format is settled.
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    if (m_pclModeleDate) {
        const bool bUnicode = m_pclModeleDate->m_bUnicode != 0;
        // A date model with spelled-out parts is typed as memo, any other as plain text.
        if (__bDateFormatHasSpelledOut()) m_eTypeNQ = bUnicode ? NQTYPE_MEMO_UNICODE : NQTYPE_MEMO_TEXTE;
        else m_eTypeNQ = bUnicode ? NQTYPE_TEXTE_UNICODE : NQTYPE_TEXTE;
    } else {
        m_eTypeNQ = NQTYPE_TEXTE;
    }
    return m_eTypeNQ;
}

int CFonctionToChar::nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const {
    return m_pclModeleDate ? __nGetTaillePhysiqueDate() : __nGetTaillePhysiqueNumber();
}

// ---- Check ----

bool CFonctionToChar::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    for (COpExpression* pcl : {m_pclOperande1, m_pclOperande2, m_pclNLS}) {
        if (!pcl) continue;
        // Reset before each operand, so that the check of one does not start from the column
        // information left by the one before.
        pclCorrecteur->RAZInfoDerniereColonne();
        if (!pcl->bVerifie(pclCorrecteur, nMode)) return false;
    }
    // A parameter is no constant to the tree, but stands for one here.
    for (COpExpression* pcl : {m_pclOperande2, m_pclNLS}) {
        // The model and the NLS text are read once, at the check, and not for each row; a column
        // here would have no single value to analyse, hence error 56.
        if (pcl && pcl->eGetOp() != OPPARAM && !pcl->vbConstant(1)) {
            if (pclErreurs) pclErreurs->bLeveErreur(56, m_clTokenOp.stGetPosition());
            return false;
        }
    }
    // A parameter's value is only known once it is replaced: the node is
    // checked again then.
    for (COpExpression* pcl : {m_pclOperande1, m_pclOperande2, m_pclNLS})
        if (pcl && pcl->eGetOp() == OPPARAM) return true;
    if (!__bVerifieFormat(pclCorrecteur)) return false;
    // The type depends on the model just chosen, so a type computed earlier must not survive a new
    // check.
    m_eTypeNQ = NQTYPE_AUCUN;
    return __bVerifieNLS(pclCorrecteur);
}

namespace {

// The text of a constant operand; an absent or NULL operand gives "".
CXYString<wchar_t> sTexteConstant(COpExpression* pcl) {
    CXYString<wchar_t> s;
    if (!pcl) return s;
    CAny cl;
    pcl->Evalue(&cl);
    if (!cl.bIsNull()) cl.__nFillString(s, nullptr);
    return s;
}

}  // namespace

bool CFonctionToChar::__bVerifieFormat(CCorrecteurSql* pclCorrecteur) {
    // Only the low byte of the type takes part in the choice. A missing value gives 0, which
    // belongs to none of the three families and ends in error 58.
    const unsigned t = m_pclOperande1 ? (m_pclOperande1->vwGetKLType(pclCorrecteur) & 0xFF) : 0;
    const bool bNombre = t >= 2 && t <= 15;
    const bool bDate = (t >= 24 && t <= 27) || t == 128 || t == 129;
    const bool bTexte = t == 16 || t == 18 || t == 19 || t == 110;
    bool bOk = false;
    if (bNombre || bDate || bTexte) {
        // Without a model the value's type decides alone: dates get the default date format,
        // numbers and texts the default number format.
        if (!m_pclOperande2) {
            if (bDate) {
                __DefaultDateFormat();
                m_eOp = OPTO_CHAR_DATE;
            } else {
                __DefaultNumberFormat();
                m_eOp = OPTO_CHAR_NOMBRE;
            }
            bOk = true;
        } else {
            const CXYString<wchar_t> sModele = sTexteConstant(m_pclOperande2);
            // A text value may be read either way, so the number model is tried first and the date
            // model only if that fails; a model both parsers accept therefore formats as a number.
            // A date never tries the number parser, nor a number the date parser.
            if (!bDate && __bParseFormatNumber(sModele)) {
                m_eOp = OPTO_CHAR_NOMBRE;
                bOk = true;
            } else if (!bNombre && __bParseFormatDate(sModele)) {
                m_eOp = OPTO_CHAR_DATE;
                bOk = true;
            }
        }
    }
    if (!bOk) {
        if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
            pclErreurs->bLeveErreur(58, m_clTokenOp.stGetPosition());
        return false;
    }
    return true;
}

bool CFonctionToChar::__bVerifieNLS(CCorrecteurSql* pclCorrecteur) {
    bool bOk;
    // An omitted NLS operand is passed as a null pointer, while one that evaluates to NULL is
    // passed as an empty text, so __bAppliqueNLS can tell the two apart.
    if (m_pclNLS) {
        const CXYString<wchar_t> sNLS = sTexteConstant(m_pclNLS);
        bOk = __bAppliqueNLS(&sNLS);
    } else {
        bOk = __bAppliqueNLS(nullptr);
    }
    if (!bOk) {
        if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
            pclErreurs->bLeveErreur(59, m_clTokenOp.stGetPosition());
    }
    return bOk;
}

// ---- Evaluation ----

void CFonctionToChar::Evalue(CAny* pclResultat) {
    // The type is needed even for a NULL result. The null argument is harmless because vwGetKLType
    // does not use it.
    const uint16_t wType = vwGetKLType(nullptr);
    auto Null = [&] {
        pclResultat->__SetType(wType);
        pclResultat->SetNull();
    };
    if (!m_pclOperande1) return Null();
    // The caller's result first serves as the buffer for the operand's value, so the formatting
    // below must be finished before the result is retyped.
    m_pclOperande1->Evalue(pclResultat);
    // TO_CHAR of NULL is NULL, as every SQL function of one value; a node
    // accepted with a parameter and never checked again has no model to
    // write with.
    if (pclResultat->bIsNull() || (!m_pclModeleDate && !m_pclModeleNombre)) return Null();
    CXYString<wchar_t> s;
    if (m_pclModeleDate) {
        CDateTime dt{};
        dt.m_dwDate = 0;
        dt.m_dwHeure = 0;
        // The date is filled in only if the cast succeeds and really yields a date-time; otherwise
        // the zero date and time set above are what gets formatted.
        if (pclResultat->__nCastTo(ANYTYPE_KLDATETIME, nullptr, 0) < 100 && !pclResultat->bIsNull() &&
            pclResultat->nGetTypeCode() == ANYTYPE_KLDATETIME)
            pclResultat->nFillBuffer(&dt);
        s = __FormatDate(dt);
    } else {
        int bZero = 0;
        s = __FormatNumber(*pclResultat, bZero);
    }
    pclResultat->__SetType(ANYTYPE_KLDSTRW);
    pclResultat->SetValueFromUNICODE(s.pszGet());
    pclResultat->EffaceFlags();
    // The text is built in wide characters in both cases and narrowed only when the node announced
    // an ANSI type, which keeps the value in line with vwGetKLType.
    if (wType != ANYTYPE_KLDSTRW) pclResultat->__nCastTo(ANYTYPE_KLDSTRA, nullptr, 0);
}

bool CFonctionToChar::bEvalue() {
    return _bEvalueDansValeur();
}

// ---- SQL text and comparison ----

void CFonctionToChar::__Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                              CTabValParser* pclValeurs) const {
    // One writer serves both outputs: the normalised form uses only pclValeurs, the SQL form only
    // the target and the flags, so each caller passes empty values for the rest.
    auto Texte = [&](COpExpression* pcl) {
        if (bNormalise) pcl->vxNormalize(ps, pclValeurs);
        else pcl->vbGetSQL(ps, piCible, clFlags);
    };
    ps->nConcat(L"TO_CHAR( ");
    if (m_pclOperande1) Texte(m_pclOperande1);
    if (m_pclOperande2) {
        ps->nConcat(L" , ");
        Texte(m_pclOperande2);
        // The NLS text is written only behind a model, because its meaning comes from being the
        // third argument.
        if (m_pclNLS) {
            ps->nConcat(L" , ");
            Texte(m_pclNLS);
        }
    }
    ps->nConcat(bNormalise ? L" )" : L" ) ");
}

bool CFonctionToChar::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

void CFonctionToChar::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    __Ecrit(ps, true, nullptr, CGetSqlFlags(), pclValeurs);
}

bool CFonctionToChar::operator==(const COpExpression& cl) const {
    if (!COpExpression::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const CFonctionToChar*>(&cl);
    if (!pcl) return false;
    // Two absent NLS operands are equal, and one absent against one present is not. Models and
    // separators are not compared.
    if (!m_pclNLS || !pcl->m_pclNLS) return !m_pclNLS && !pcl->m_pclNLS;
    return *m_pclNLS == *pcl->m_pclNLS;
}

// ---- Copies ----

void CFonctionToChar::__CopieMemberFrom(const CFonctionToChar* pclSource) {
    m_eOp = pclSource->m_eOp;
    m_cSeparateurDecimal = pclSource->m_cSeparateurDecimal;
    m_cSeparateurGroupe = pclSource->m_cSeparateurGroupe;
    // The source's reference is taken before the old one is released, so the object survives when
    // both nodes already share it.
    if (pclSource->m_piSymboles) pclSource->m_piSymboles->dwAddRef();
    if (m_piSymboles) m_piSymboles->dwRelease();
    m_piSymboles = pclSource->m_piSymboles;
    CDateParsing* pclDate = nullptr;
    CNumberParsing* pclNombre = nullptr;
    // Both models are duplicated before the old ones are freed. If the second duplication fails,
    // the first copy is destroyed and this node still has its previous models.
    if (pclSource->m_pclModeleDate && !(pclDate = pclSource->m_pclModeleDate->pclDuplique()))
        xLeveCodeChaine(100);
    if (pclSource->m_pclModeleNombre && !(pclNombre = pclSource->m_pclModeleNombre->pclDuplique())) {
        CDateParsing::Detruit(pclDate);
        xLeveCodeChaine(100);
    }
    _LibereModeles();
    m_pclModeleDate = pclDate;
    m_pclModeleNombre = pclNombre;
}

COpExpression* CFonctionToChar::Duplique(int a, int b) const {
    COpExpression* tab[] = {m_pclOperande1, m_pclOperande2, m_pclNLS};
    COpExpression* tabCopies[3] = {};
    CFonctionToChar* pcl = nullptr;
    auto Libere = [&] {
        for (COpExpression* p : tabCopies)
            if (p) p->dwRelease();
    };
    try {
        for (int i = 0; i < 3; ++i) {
            tabCopies[i] = tab[i] ? tab[i]->Duplique(a, b) : nullptr;
            // Each copy is held by a reference here while the others are made. The array starts at
            // null, so a failure midway releases just the copies that exist.
            if (tabCopies[i]) tabCopies[i]->AddRef();
        }
        pcl = new CFonctionToChar(tabCopies[0], tabCopies[1], tabCopies[2], pclGetRequete());
        // The new node has its own references by now, and dropping these leaves it in charge of
        // the operands.
        Libere();
    } catch (...) {
        Libere();
        throw;
    }
    try {
        DuplicationVers(pcl);
        pcl->__CopieMemberFrom(this);
    } catch (...) {
        delete pcl;  // no reference taken yet
        throw;
    }
    // Returned without a reference: the caller takes the first one, as the loop above does for the
    // operand copies.
    return pcl;
}

void CFonctionToChar::vxCopyContext(CContext* pclContexte, CFonctionToChar* pclSource, CHashTableBounce* pclTable,
                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        void* pDeja = nullptr;
        // Registered before the operands are copied, so that a lookup of the source during the
        // copy finds this node. An existing entry is kept.
        if (!pclTable->bGetElement(pclSource, &pDeja, nullptr)) pclTable->xAddElement(pclSource, this);
        COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
        if (pclSource->m_pclNLS) {
            COpExpression* pclCopie =
                COpExpression::s_pclCopieDansContexte(pclSource->m_pclNLS, pclContexte, pclTable, piInfo, nOptions);
            if (pclCopie) pclCopie->AddRef();
            if (m_pclNLS) m_pclNLS->dwRelease();
            m_pclNLS = pclCopie;
        }
        __CopieMemberFrom(pclSource);
    } catch (...) {
        // The copy stays as far as it got.
    }
}

COpExpression* CFonctionToChar::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionToChar(), this, pclContexte, pclTable, piInfo, nOptions);
}
