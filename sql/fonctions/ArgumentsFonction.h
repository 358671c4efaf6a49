// The argument list of a function call as the grammar reads it: for each
// argument, its location, the node the operator and operand actions built
// for it (null when none spans it: its operators have no node yet), and the
// location of the separator written before it. The list is a syntax object
// on the parser's object list until the call is reduced; the call's action
// then checks the count and kinds of the arguments and hands the nodes to
// the function node.
#pragma once
#include <vector>

#include "sql/analyse/ParserSql.h"
#include "base/containers/ZList.h"

class COpExpression;

class CArgumentsFonction : public CZList {
public:
    struct STArgument {
        COpExpression* pclNoeud;
        SQLLTYPE stPosition;
        SQLLTYPE stSeparateur;
        bool bSeparateur;
    };
    int nGetNb() const { return static_cast<int>(m_v.size()); }
    const STArgument& clGet(int i) const { return m_v[static_cast<size_t>(i)]; }
    COpExpression* pclGet(int i) const { return i < nGetNb() ? m_v[static_cast<size_t>(i)].pclNoeud : nullptr; }
    void Ajoute(const STArgument& st) { m_v.push_back(st); }
    // Every argument has its node.
    bool bComplet() const {
        for (const STArgument& st : m_v)
            if (!st.pclNoeud) return false;
        return true;
    }

private:
    std::vector<STArgument> m_v;
};

// The node the actions built for the whole expression at a location: the
// newest node of the expression array whose expression or parse position is
// exactly that location (a column: its name, then only an index or the
// outer-join marker); null when none.
COpExpression* pclNoeudCouvrant(const CParserSql& clParser, const SQLLTYPE& st);
