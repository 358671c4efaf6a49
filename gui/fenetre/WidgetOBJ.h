// The Qt calls that other parts of the module need on a bare widget, as free
// functions: moving, sizing, focus, visibility, positions and a few
// application-wide services. Every function accepts a null widget and then
// does nothing or answers the neutral value.
#pragma once
#include <cstdint>

#include "base/gdi/Rectangle2D.h"

class CInfoDessin;
class QWidget;

// Moves to the coordinates truncated to integers.
void OBJ_DeplaceFenetre(QWidget* pWidget, double dX, double dY);
void OBJ_RedimensionneFenetre(QWidget* pWidget, int nLargeur, int nHauteur);
// Gives the widget the focus (other reason) and answers its focus widget;
// null for a null widget.
QWidget* OBJ_pDonneFocus(QWidget* pWidget);
// Asks for a repaint of the whole widget.
void OBJ_RedessineFenetre(QWidget* pWidget);
// True for any widget that is not null.
bool OBJ_bFenetreVivante(QWidget* pWidget);
bool OBJ_bFenetreVisible(QWidget* pWidget);
bool OBJ_bIsVisibleSystemDirect(QWidget* pWidget);
void OBJ_SetFenetreVisible(QWidget* pWidget, int bVisible);
// The cursor's position in the widget's coordinates; (0, 0) for null.
CPoint2D OBJ_clGetPosSouris(QWidget* pWidget);
// The widget's position passed through its own mapFromGlobal; (0, 0) for null.
CPoint2D OBJ_clGetPosFenetre(QWidget* pWidget);
// X and Y from OBJ_clGetPosFenetre, then the widget's width and height
// (left as they are for null).
void OBJ_GetRectangleFen(QWidget* pWidget, CRectangle2D& r);
// Converts the point in place from the widget's coordinates to the screen's.
void OBJ_CoordonneesClientVersEcran(QWidget* pWidget, tagPOINT* pPoint);
QWidget* OBJ_pGetParent(QWidget* pWidget);
// Always null on this platform.
QWidget* OBJ_pGetTopLevelParent(QWidget* pWidget);
// The application's focus widget, or null.
QWidget* OBJ_pGetFenetreFocus();
// Makes sure the application exists, then beeps.
void OBJ_BipSysteme();
// Puts the text on the clipboard (clipboard mode); 1.
int OBJ_bVersPressePapier(const wchar_t* pszTexte);
// A drawing context on the scratch painter (the widget is not used); the
// caller frees it with OBJ_LibereInfoDessinFen.
CInfoDessin* OBJ_pclCreeInfoDessinFen(QWidget* pWidget);
void OBJ_LibereInfoDessinFen(QWidget* pWidget, CInfoDessin* pclInfo);
// Scroll bar sizes: 20 pixels.
int OBJ_nGetLargeurAscenseurV();
int OBJ_nGetHauteurAscenseurH();
int OBJ_nGetHauteurAscenseurV();
// Nothing on this platform.
void OBJ_PostMessage(QWidget* pWidget, unsigned nMessage, uintptr_t wParam, intptr_t lParam);
void OBJ_JoueSon(const wchar_t* pszSon);
void OBJ_PasseAuPremierPlan(QWidget* pWidget);
void OBJ_PasseEnArrierePlan(QWidget* pWidget);
