// The grammar's operand actions: names, columns, literals, parameters and
// the literal lists of IN. Syntax objects are linked into the parser's
// object list when created and unlinked when an owner takes them; nodes go
// to the expression array.
#include <cwchar>
#include <memory>

#include "base/text/Echappement.h"
#include "sql/analyse/ParserSql.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/CommandeSql.h"

namespace {

// A position with its last n characters dropped; empty without one.
CInfoToken clSansFin(const SQLLTYPE* p, int n) {
    // A part that was not written gives an empty position, so callers can pass the optional prefix
    // pointers straight through.
    if (!p) return CInfoToken();
    CInfoToken cl = __CreateToken(*p);
    // The end column moves back by the length of the separator the token covers: a prefix
    // "CLIENT." ending at column 12 becomes a position ending at 11. The start is left alone.
    cl.m_nColonneFin -= n;
    return cl;
}

}  // namespace

// ---- Names and columns ----

CNomage* CParserSql::CreeNomage(const SQLLTYPE* pBase, const SQLLTYPE* pTable, const SQLLTYPE& stNom, int nIndice,
                                int nSeparateurTable) {
    // A part's text: its source characters less the separator.
    CInfoTokenTexte clBase, clTable;
    // The texts are held in locals declared outside the tests because the CNomage constructor
    // below is given pointers into them.
    if (pBase) clBase = __CreateTokenTexte(*pBase, 1);
    // The base's separator is one character here, while the table's length comes from the caller.
    // The same count has to go to clSansFin below, or text and position would disagree.
    if (pTable) clTable = __CreateTokenTexte(*pTable, nSeparateurTable);
    // An absent part goes in as a null text rather than an empty one, so that "not written" stays
    // distinct from "written empty".
    auto* pcl = new CNomage(pBase ? clBase.pszGetTexte() : nullptr, clSansFin(pBase, 1),
                            pTable ? clTable.pszGetTexte() : nullptr, clSansFin(pTable, nSeparateurTable),
                            __CreateTokenTexte(stNom), nIndice);
    ZObject_OUT(pcl);
    return pcl;
}

CColonne* CParserSql::CreeColonne(CNomage* pclNom) {
    // A refused name gives a null column. The name is then neither unlinked nor deleted here and
    // stays in the parser's object list.
    if (!pclNom->bVerifieColonne(this)) return nullptr;
    // The column must be built before the name is deleted, since the texts and positions passed
    // here are read from it.
    CColonne* pcl = _pclNouvelleColonne(pclNom->pszGetTable(), pclNom->clGetPositionTable(), pclNom->clGetNom(),
                                        pclNom->nGetIndice());
    // Unlinking comes before the delete, otherwise the object list would keep a pointer to freed
    // memory.
    ZObject_IN(pclNom);
    delete pclNom;
    return pcl;
}

CColonne* CParserSql::_pclNouvelleColonne(const wchar_t* pszTablePartie, const CInfoToken& clPositionTable,
                                          const CInfoTokenTexte& clNom, int nIndice) {
    // A null prefix means that no table was written; this decides below whether the column
    // receives a table position.
    const bool bTable = pszTablePartie != nullptr;
    // Delimited identifiers lose their brackets or quotes, in a copy; the
    // other names are read where the caller holds them.
    CXYString<wchar_t> sTable, sNom;
    // Returns either the caller's pointer or one into s, so both the caller's text and s must
    // outlive the result. That is why sTable and sNom are declared outside the lambda.
    const auto Purge = [](const wchar_t* psz, CXYString<wchar_t>& s) -> const wchar_t* {
        if (!psz) return L"";
        if (*psz != L'[' && *psz != L'"') return psz;
        s = psz;
        // The text is about to be edited in place, so the string first needs a buffer that it
        // shares with no other string.
        s.nUnshare();
        pszPurgeCrochetQuote(s.pGetBuffer());
        // The purge shortens the characters without telling the string, so its length is set
        // again: "[Nom]" goes from 5 to 3.
        s.SetUtilLength(static_cast<int>(std::wcslen(s.pszGet())));
        return s.pszGet();
    };
    const wchar_t* pszTable = Purge(bTable ? pszTablePartie : L"", sTable);
    const wchar_t* pszNom = Purge(clNom.pszGetTexte(), sNom);
    auto* pcl = new CColonne(pszTable, pszNom, nIndice, bTable ? clPositionTable : CInfoToken(), clNom);
    ZObject_OUT(pcl);
    return pcl;
}

COpColonne* CParserSql::CreeOperandeColonne(const SQLLTYPE* pTable, const SQLLTYPE& stNom, int nIndice,
                                            int bJointurePlus) {
    // The column straight from its prefix's and name's texts: a column of an expression
    // has no database prefix, so the name record would check nothing.
    CInfoTokenTexte clTable;
    // The prefix token ends with its one-character separator, dropped here from the text and by
    // clSansFin from the position.
    if (pTable) clTable = __CreateTokenTexte(*pTable, 1);
    CColonne* pclColonne = _pclNouvelleColonne(pTable ? clTable.pszGetTexte() : nullptr, clSansFin(pTable, 1),
                                               __CreateTokenTexte(stNom), nIndice);
    if (bJointurePlus) pclColonne->SetFlag(CColonne::FLAG_JOINTURE_EXTERNE, true);
    // The overload taking a column unlinks it from the object list and gives it to the operand, so
    // pclColonne has no other owner after this call.
    return CreeOperandeColonne(pclColonne);
}

CColonne* CParserSql::CreeColonne(const wchar_t* pszNom, const SQLLTYPE& stPosition) {
    // The name is taken as it stands, without removing delimiters, and the column has no table
    // prefix and the index -1.
    auto* pcl = new CColonne(L"", pszNom, -1, CInfoToken(), __CreateToken(stPosition));
    ZObject_OUT(pcl);
    return pcl;
}

COpColonne* CParserSql::CreeOperandeColonne(CColonne* pclColonne) {
    // The column leaves the object list before its ownership changes, so that it does not have two
    // owners.
    ZObject_IN(pclColonne);
    // The operand takes the column itself (a copy would be the same fields).
    std::unique_ptr<CColonne> p(pclColonne);
    auto* pcl = new COpColonne(pclColonne, nullptr);
    // Until this line the unique_ptr would delete the column if creating the operand threw. From
    // here on the operand owns it.
    p.release();
    OpExpression_OUT(pcl);
    return pcl;
}

CListeOpColonne* CParserSql::CreeListeOpColonne(CColonne* pclColonne, const SQLLTYPE& stPosition) {
    auto* pclListe = new CListeOpColonne();
    // The new list is linked before the first column is added, so it is already in the parser's
    // object list if adding fails.
    ZObject_OUT(pclListe);
    return AjouteListeOpColonne(pclListe, pclColonne, stPosition);
}

CListeOpColonne* CParserSql::AjouteListeOpColonne(CListeOpColonne* pclListe, CColonne* pclColonne,
                                                  const SQLLTYPE& stPosition) {
    ZObject_IN(pclColonne);
    auto* pcl = new COpColonne(pclColonne, nullptr);
    // A temporary reference keeps the operand alive while it is set up and added. It is given back
    // below, once the list has the operand. This operand does not go through the expression array.
    pcl->AddRef();
    pcl->SetTokenExpression(__CreateToken(stPosition));
    pclListe->AjouteColonne(pcl);
    pcl->dwRelease();
    return pclListe;
}

CListeColonne* CParserSql::CreeListeColonne(CColonne* pclColonne) {
    auto* pclListe = new CListeColonne();
    ZObject_OUT(pclListe);
    return AjouteListeColonne(pclListe, pclColonne);
}

CListeColonne* CParserSql::AjouteListeColonne(CListeColonne* pclListe, CColonne* pclColonne) {
    // The column passes from the parser's object list to the column list, so it must be unlinked
    // before it is added.
    ZObject_IN(pclColonne);
    pclListe->Ajoute(pclColonne);
    return pclListe;
}

wchar_t* CParserSql::pszPurgeCrochetQuote(wchar_t* pszNom) {
    // Names without an opening bracket or quote come back untouched, so callers can pass any name,
    // null included.
    if (!pszNom || (*pszNom != L'[' && *pszNom != L'"')) return pszNom;
    const bool bGuillemet = *pszNom == L'"';
    size_t n = 0;
    while (pszNom[n]) ++n;
    // A lone delimiter is left as it is. Without this test n - 2 would wrap around, n being
    // unsigned, and the write below would fall outside the text.
    if (n < 2) return pszNom;
    // Shifts the inner characters left by one, then ends the text two characters earlier. For
    // "[ab]", n is 4: 'a' and 'b' move to 0 and 1 and the terminator goes to 2. The last character
    // is taken to be the closing delimiter without being compared.
    for (size_t i = 0; i + 2 < n; ++i) pszNom[i] = pszNom[i + 1];
    pszNom[n - 2] = 0;
    // Runs after the outer quotes are gone, so that it sees the inner text alone. Bracketed names
    // do not go through it.
    if (bGuillemet) PurgeDoubleQuote(pszNom);
    return pszNom;
}

CXYString<wchar_t> CParserSql::sNomPurge(const SQLLTYPE& st) const {
    CXYString<wchar_t> s(__CreateTokenTexte(st).sGetTexte());
    // An empty text returns before its buffer is asked for and edited.
    if (s.bEstVide()) return s;
    pszPurgeCrochetQuote(s.pGetBuffer());
    s.SetUtilLength(static_cast<int>(std::wcslen(s.pszGet())));
    return s;
}

// ---- Literals ----

COpLitteral* CParserSql::CreeOperandeLitteral(CLitteral* pclLitteral, const SQLLTYPE& stPosition) {
    // The operand is built from the literal's value, so this must come before the literal is
    // unlinked and deleted below.
    auto* pcl = new COpLitteral(pclLitteral->clGetValeur(), 0, 0, nullptr);
    OpExpression_OUT(pcl);
    ZObject_IN(pclLitteral);
    delete pclLitteral;
    pcl->SetPosition(__CreateToken(stPosition));
    pcl->SetTokenExpression(__CreateToken(stPosition));
    return pcl;
}

COpLitteral* CParserSql::CreeOperandeLitteralNULL(const SQLLTYPE& stPosition) {
    CAny cl;
    // The value is set to null explicitly, so that the operand carries SQL NULL and not merely a
    // default CAny.
    cl.SetNull();
    auto* pcl = new COpLitteral(cl, 0, 0, nullptr);
    OpExpression_OUT(pcl);
    pcl->SetPosition(__CreateToken(stPosition));
    pcl->SetTokenExpression(__CreateToken(stPosition));
    return pcl;
}

// ---- Parameters ----

COpParametre* CParserSql::CreeParametre(const wchar_t* pszNom, int eType, const SQLLTYPE& stPremier,
                                        const SQLLTYPE& stDernier) {
    const CInfoToken clPosition = __CreateToken(stPremier, stDernier);
    if (!m_bParametresAutorises) {
        // A refused parameter raises its error over the whole span of its tokens and gives a null
        // operand. The counter is not advanced, so no number is used up.
        bLeveErreurTokenPos(43, clPosition);
        return nullptr;
    }
    // The counter is advanced before use, so parameters are numbered from 1: the third one read
    // gets 3, both in its operand and in the statement.
    ++m_nNbParametre;
    auto* pcl = new COpParametre(m_nNbParametre, pszNom, static_cast<ePARAMTYPE>(eType), &clPosition);
    pcl->SetPosition(clPosition);
    OpExpression_OUT(pcl);
    // The statement being read learns its parameters in text order.
    if (!m_vPile.empty() && m_vPile.back()->nGetNiveauClasse() >= 1) {
        CInfoToken clPositionParam = clPosition;
        // The cast relies on the level test above, which keeps out statements that are not at
        // least a CCommandeSqlRub.
        static_cast<CCommandeSqlRub*>(m_vPile.back())
            ->AjouteParametre(m_nNbParametre, pszNom, static_cast<ePARAMTYPE>(eType), &clPositionParam);
    }
    return pcl;
}

// ---- Literal lists ----

CTableauLitteral* CParserSql::CreeListe(CLitteral* pclLitteral, const SQLLTYPE& stPosition) {
    auto* pclListe = new CTableauLitteral();
    ZObject_OUT(pclListe);
    return UpdateListe(pclListe, pclLitteral, stPosition);
}

CTableauLitteral* CParserSql::CreeListe(COpParametre* pclParametre) {
    auto* pclListe = new CTableauLitteral();
    ZObject_OUT(pclListe);
    return UpdateListe(pclListe, pclParametre);
}

CTableauLitteral* CParserSql::UpdateListe(CTableauLitteral* pclListe, CLitteral* pclLitteral,
                                          const SQLLTYPE& stPosition) {
    // The value and position go into the list first, because the literal is deleted just after.
    pclListe->AjouteLitteral(pclLitteral->clGetValeur(), __CreateToken(stPosition));
    ZObject_IN(pclLitteral);
    delete pclLitteral;
    return pclListe;
}

CTableauLitteral* CParserSql::UpdateListe(CTableauLitteral* pclListe, COpParametre* pclParametre) {
    pclListe->AjouteParametre(pclParametre);
    // The parameter leaves the expression array after the list has received it, so there is no
    // moment when neither holds it.
    OpExpression_IN(pclParametre);
    return pclListe;
}

void* CParserSql::pvValeurIn(void* pListe, void* pNoeud) {
    // The grammar carries lists as void*, and the pointer inside is a CZList*. It must be cast
    // back through that same type, and returned as that type below, for the address to be right.
    auto* pcl = static_cast<CParameterList*>(static_cast<CZList*>(pListe));
    // A null list means the first value of the IN: the list is created and linked here, and later
    // values are added to the one returned.
    if (!pcl) {
        pcl = new CParameterList();
        ZObject_OUT(pcl);
    }
    pcl->AddParameter(static_cast<COpExpression*>(pNoeud));
    return static_cast<CZList*>(pcl);
}

CTableauLitteral* CParserSql::CreeListeElement(void* pElement, const SQLLTYPE& stPosition) {
    auto* pclZ = static_cast<CZList*>(pElement);
    // An element is either a list already made around a parameter, which becomes the result
    // itself, or a literal, which gets a new list.
    if (auto* pclListe = dynamic_cast<CTableauLitteral*>(pclZ)) return pclListe;
    return CreeListe(static_cast<CLitteral*>(pclZ), stPosition);
}

CTableauLitteral* CParserSql::UpdateListeElement(CTableauLitteral* pclListe, void* pElement,
                                                 const SQLLTYPE& stPosition) {
    auto* pclZ = static_cast<CZList*>(pElement);
    if (auto* pclUn = dynamic_cast<CTableauLitteral*>(pclZ)) {
        // A list holding one parameter: the parameter joins the list.
        for (int i = 0; i < pclUn->nGetNbElement(); ++i) {
            // Parameters are added to the target list before the small list that holds them is
            // deleted.
            if (COpParametre* pcl = pclUn->clGetElement(i).pclParametre) pclListe->AjouteParametre(pcl);
        }
        ZObject_IN(pclUn);
        delete pclUn;
        return pclListe;
    }
    return UpdateListe(pclListe, static_cast<CLitteral*>(pclZ), stPosition);
}
