#include "sql/analyse/ActionsOperateurs.h"

namespace {

CActionsOperateurs* s_pclInstalle = nullptr;

}  // namespace

CActionsOperateurs& CActionsOperateurs::s_rcl() {
    static CActionsOperateurs s_clAucune;
    return s_pclInstalle ? *s_pclInstalle : s_clAucune;
}

void CActionsOperateurs::s_Installe(CActionsOperateurs* pcl) { s_pclInstalle = pcl; }
