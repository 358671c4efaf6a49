#include "sql/analyse/ActionsJSON.h"

namespace {

CActionsJSON* s_pclInstalle = nullptr;

}  // namespace

CActionsJSON& CActionsJSON::s_rcl() {
    static CActionsJSON s_clAucune;
    return s_pclInstalle ? *s_pclInstalle : s_clAucune;
}

void CActionsJSON::s_Installe(CActionsJSON* pcl) { s_pclInstalle = pcl; }
