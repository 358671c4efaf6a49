// The structured dump of an older-optimizer tree for the tests:
//   S<tables>{condition}   a selection (no braces without condition)
//   P<tables>[joins](e0,e1,..)  an n-ary product, '-' for an empty entry
//   U(b1,b2,..)            a union
//   X(left,right)          a product of two trees
//   J{condition}(left,right)  a join
//   X and J followed by /{c1;c2} when they test conditions on their rows
// Conditions are written as "t.c op value" with full parentheses.
#pragma once
#include <string>

#include "base/containers/Tableau.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Condition.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/optimiseur/Cartesien.h"
#include "sql/optimiseur/NCartesien.h"
#include "sql/optimiseur/Selection.h"

// Turns an older-optimizer tree into one line of text, so that a test can compare a whole plan
// with a literal. sDump walks the nodes recursively and calls sTables for table sets and
// sCondition for expressions, which itself recurses down to columns and literals and narrows their
// names with sNarrow. Nothing is modified or kept between calls, and a null or unknown node gives
// a marker text instead of failing.
inline std::string sNarrow(const wchar_t* psz) {
    std::string s;
    // Each character is cut to one byte, which is enough for the ASCII names of the tests; a null
    // pointer gives an empty string.
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

inline std::string sCondition(const COpExpression* p) {
    if (!p) return "?";
    if (auto* c = dynamic_cast<const COpColonne*>(p)) {
        const CColonne& col = c->clGetColonne();
        std::string s = sNarrow(col.pszGetTable());
        // A column without a table name prints as its bare name, with no leading dot.
        if (!s.empty()) s += ".";
        s += sNarrow(col.pszGetNom());
        if (col.bFlag(CColonne::FLAG_JOINTURE_EXTERNE)) s += "(+)";
        return s;
    }
    if (auto* l = dynamic_cast<const COpLitteral*>(const_cast<COpExpression*>(p))) {
        CXYString<wchar_t> s;
        const_cast<COpLitteral*>(l)->vxNormalize(&s, nullptr);
        std::string r = sNarrow(s.pszGet());
        // Leading spaces are dropped so that " 1" compares as "1"; a text of spaces only becomes
        // empty, since erasing up to npos removes it all.
        return r.erase(0, r.find_first_not_of(' '));
    }
    const char* psz = "?";
    switch (p->eGetOp()) {
        case OPEGAL: psz = "="; break;
        case OPINFERIEUR: psz = "<"; break;
        case OPSUPERIEUR: psz = ">"; break;
        case OPINFERIEUREGAL: psz = "<="; break;
        case OPSUPERIEUREGAL: psz = ">="; break;
        case OPAND: psz = "AND"; break;
        case OPOR: psz = "OR"; break;
        case OPPLUS: psz = "+"; break;
        default: break;
    }
    // An operator outside the switch prints as "?", and so does a missing operand, through the
    // null test at the top.
    return "(" + sCondition(p->pclGetOperande1()) + " " + psz + " " + sCondition(p->pclGetOperande2()) + ")";
}

inline std::string sTables(const COpAnalyse* q) {
    std::string s;
    // Numbers are joined without a separator: tables 1 and 2 give "12", as table 12 alone would,
    // so the text is unambiguous only below ten tables.
    for (int i = 0; i < 64; ++i)
        if (q->bTable(i)) s += std::to_string(i);
    return s;
}

inline std::string sDump(const COpAnalyse* p) {
    if (!p) return "null";
    if (auto* s = dynamic_cast<const CSelection*>(p)) {
        std::string r = "S" + sTables(s);
        if (s->pclGetCondition()) r += "{" + sCondition(s->pclGetCondition()->pclGetExpression()) + "}";
        return r;
    }
    std::string sLignes;
    // Joins pass this cast too, so the row conditions of both kinds are gathered once, before the
    // branches that print them.
    if (auto* x = dynamic_cast<const CCartesien*>(p); x && !x->tabGetConditionsLignes().empty()) {
        for (COpExpression* pcl : x->tabGetConditionsLignes())
            sLignes += (sLignes.empty() ? "/{" : ";") + sCondition(pcl);
        sLignes += "}";
    }
    // Must come before the plain product's test: a CJointure is also a CCartesien and would
    // otherwise print as X without its condition.
    if (auto* j = dynamic_cast<const CJointure*>(p))
        return "J{" + (j->pclGetCondition() ? sCondition(j->pclGetCondition()->pclGetExpression()) : "") + "}" +
               sLignes + "(" + sDump(j->GetOperande(0)) + "," + sDump(j->GetOperande(1)) + ")";
    if (auto* x = dynamic_cast<const CCartesien*>(p))
        return "X" + sLignes + "(" + sDump(x->GetOperande(0)) + "," + sDump(x->GetOperande(1)) + ")";
    if (auto* n = dynamic_cast<const CNCartesien*>(p)) {
        std::string r = "P" + sTables(p) + "[";
        for (int i = 0; i < n->nGetNbJointure(); ++i) r += (i ? ";" : "") + sCondition(n->pclGetJointure(i));
        r += "](";
        // Entries are tested here because an empty one is normal in an n-ary product; sDump would
        // print it as "null" rather than "-".
        for (int i = 0; i < n->nGetNbOperande(); ++i)
            r += (i ? "," : "") + (n->GetOperande(i) ? sDump(n->GetOperande(i)) : std::string("-"));
        return r + ")";
    }
    if (auto* u = dynamic_cast<const CNUnion*>(p)) {
        std::string r = "U(";
        for (int i = 0; i < u->nGetNbOperande(); ++i) r += (i ? "," : "") + sDump(u->GetOperande(i));
        return r + ")";
    }
    return "?";
}
