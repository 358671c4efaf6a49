#include "sql/analyse/ActionsVues.h"

namespace {

CActionsVues* s_pclInstalle = nullptr;

}  // namespace

CActionsVues& CActionsVues::s_rcl() {
    static CActionsVues s_clAucune;
    return s_pclInstalle ? *s_pclInstalle : s_clAucune;
}

void CActionsVues::s_Installe(CActionsVues* pcl) { s_pclInstalle = pcl; }
