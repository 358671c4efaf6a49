/*
 * Keeps the view and GRANT builder as a bare pointer, so an installed object must outlive its use.
 */
#include "sql/analyse/ActionsVues.h"

namespace {

CActionsVues* s_pclActionsVues = nullptr;

}  // namespace

CActionsVues& CActionsVues::s_rcl() {
    static CActionsVues s_clAucune;
    return s_pclActionsVues ? *s_pclActionsVues : s_clAucune;
}

void CActionsVues::s_Installe(CActionsVues* pcl) { s_pclActionsVues = pcl; }
