#include "sql/analyse/ActionsDefinition.h"

namespace {

CActionsDefinition* s_pclInstalle = nullptr;

}  // namespace

CActionsDefinition& CActionsDefinition::s_rcl() {
    static CActionsDefinition s_clAucune;
    return s_pclInstalle ? *s_pclInstalle : s_clAucune;
}

void CActionsDefinition::s_Installe(CActionsDefinition* pcl) { s_pclInstalle = pcl; }
