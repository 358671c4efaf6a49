/*
 * Looks the JSON builder up on each s_rcl call, so an installation takes effect from the next
 * call.
 */
#include "sql/analyse/ActionsJSON.h"

namespace {

CActionsJSON* s_pclActionsJSON = nullptr;

}  // namespace

CActionsJSON& CActionsJSON::s_rcl() {
    static CActionsJSON s_clAucune;
    return s_pclActionsJSON ? *s_pclActionsJSON : s_clAucune;
}

void CActionsJSON::s_Installe(CActionsJSON* pcl) { s_pclActionsJSON = pcl; }
