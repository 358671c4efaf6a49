// The statement-side lookup of a node's column accesses: CNoeud holds the
// column numbers, the statement describes each access.
#include "sql/expressions/Noeud.h"
#include "sql/requetes/CommandeForOp.h"

CInfoAccesNQ* CNoeud::pclGetInfoAcces(int n) const {
    const int d = nGetColonneUse(n);
    if (d < 0 || !m_piRequete) return nullptr;
    return m_piRequete->vpclGetAccesNQ(d);
}
