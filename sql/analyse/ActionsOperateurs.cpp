/*
 * Gives the parser its operator builder, installed or default.
 */
#include "sql/analyse/ActionsOperateurs.h"

namespace {

CActionsOperateurs* s_pclActionsOperateurs = nullptr;

}  // namespace

CActionsOperateurs& CActionsOperateurs::s_rcl() {
    // The plain base class is enough here: its building actions set pResultat to null and answer
    // true.
    static CActionsOperateurs s_clAucune;
    return s_pclActionsOperateurs ? *s_pclActionsOperateurs : s_clAucune;
}

void CActionsOperateurs::s_Installe(CActionsOperateurs* pcl) { s_pclActionsOperateurs = pcl; }
