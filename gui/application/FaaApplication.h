// Automatic features of the application (FAA): the ready-made features that
// windows and controls offer the end user without the application asking
// for them (copy and paste, exports, totals, filters, saved sizes, planning
// commands, notes ...). A feature id is also the command id of the menu
// option that runs it. The application, a window or a control switches
// features off through a set of disable bits (CBitOptionFaa); this file
// holds the fixed table from feature id to disable mask and the rules that
// windows and controls apply (CFenCommun forwards to them).
#pragma once
#include "gui/application/BitOptionFaa.h"

class CTabLibelleFaa;
class CTString;

// The option ids that an object treats as automatic features.
constexpr int kFAA_ID_PREMIER = 29900;
constexpr int kFAA_ID_DERNIER = 32228;

// The disable mask of a feature id: one bit of the 128, fixed since the
// disable sets of compiled windows, controls and applications store them.
// An id the table does not know answers the empty mask. Built on first use,
// safe from any thread.
const CBitOptionFaa& FAA_snGetMaqueFAAFromID(int nIdFaa);

// True when the id lies in the range of automatic features.
inline bool FAA_bEstDansPlageIdFaa(int nId) { return nId >= kFAA_ID_PREMIER && nId <= kFAA_ID_DERNIER; }

// Whether a feature is active for an object whose effective disable set is
// clDesactiveEffectif: a feature without a mask always is; one whose mask
// meets the set is not; else it is, except in a toast window (an object
// without a main window counts as in none).
bool FAA_bFaaEstActive(int nIdFaa, const CBitOptionFaa& clDesactiveEffectif, bool bAvecFenPrincipale,
                       bool bFenEstToast);

// The caption of a feature's menu entry: the module's resource text
// nIdRessource, replaced by the application's custom caption of the feature
// when it has one, and by the object's own when it has one (either table
// may be null).
void FAA_GetLibelleMenuFaaGestSubtitution(unsigned nIdRessource, int nIdFaa, const CTabLibelleFaa* pclTabApplication,
                                          const CTabLibelleFaa* pclTabObjet, CTString* psLibelle);
