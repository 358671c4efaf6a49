// The GUI module's error codes (module 1); their texts are in
// gui/messages.txt, their definitions in InformationOBJ.cpp.
#pragma once

enum : unsigned {
    OBJERR_TAILLE_BLOC = 10011,      // a description block read short past the buffer or long (consumed, size)
    OBJERR_TYPE_INCONNU = 10012,     // a type id outside the table or not in this module (the id)
    // An element number outside a control's elements: a check box's options,
    // a list's or table's rows (number, control, count).
    OBJERR_NUM_OPTION_INVALIDE = 10038,
    OBJERR_TROIS_ETAT_INDETERMINE = 10090,  // three states turned off on an undetermined option (option)
    OBJERR_SANS_TROIS_ETAT = 10091,  // the value -1 written to an option without three states (option)
    OBJERR_VERSION_ANCIENNE = 10014,  // a description older than its reader accepts (module tag)
    // A number out of range for a control: a tab control's pane (number, tab
    // control, panes + 1), a row of a list's selection (number, control, rows).
    OBJERR_NUM_VOLET_INVALIDE = 10015,
    OBJERR_LISTE_VIDE = 10060,        // a row number given to an empty list or table (row, control)
    OBJERR_LIGNE_HORS_FICHIER = 10068,  // a row the browsed file's window cannot reach (row, control)
    OBJERR_SANS_SOUS_OBJET = 10016,  // an object without sub-objects asked for one (object name)
    OBJERR_PROP_INDISPONIBLE = 10017,  // property not available (property, object, type)
    OBJERR_VALEUR_ECRITURE = 10020,  // Valeur cannot be written (object, type)
    OBJERR_VALEUR_LECTURE = 10021,   // Valeur cannot be read (object, type)
    OBJERR_MEMOIRE = 10027,          // memory ran out during a language call
    OBJERR_PROP_LECTURE_SEULE = 10072,  // property read-only at run time (property)
    OBJERR_QUESTION_ABSENTE = 10200,  // no question description of that identifier (the identifier)
    OBJERR_VERSION_RECENTE = 10084,  // a description newer than its reader (module tag)
    OBJERR_TYPE_SAISIE_INVALIDE = 10152,  // an edit record's input type above 5 (control, value)
    OBJERR_SANS_VOLET = 10668,       // a pane number given to a control that lies on no pane
    OBJERR_APPLICATION_QT = 10998,   // Qt already runs an application that cannot host widgets
    OBJERR_NON_DISPONIBLE = 10999,   // a language element the module does not carry yet
    // Run-time warnings about an object (CObjetAPCodeOBJ::LeveWarningExecChamp).
    OBJWRN_IMAGE_ABSENTE = 10600,    // an image name that does not load (the name)
    OBJWRN_ETAT_VISIBLE = 10610,     // Etat given with the visible bit 0x4000 (no argument)
    OBJWRN_ETAT_INVALIDE = 10618,    // Etat given a state outside 0 to 4 (the value)
};
