<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Capture</name>
    <message>
        <source>the folder belongs to another user</source>
        <translation>le dossier appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>%1 bytes were more than could wait for the disk</source>
        <translation>%1 octets n’ont pas pu attendre le disque</translation>
    </message>
    <message>
        <source>its end waits for the disk</source>
        <translation>sa fin attend le disque</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>le fichier est un lien symbolique</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>le fichier n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is too large to open</source>
        <translation>le fichier est trop volumineux pour être ouvert</translation>
    </message>
    <message>
        <source>it is too large to open (%1 MiB; a window can hold at most %2 MiB within a PC&apos;s memory)</source>
        <translation>il est trop volumineux pour être ouvert (%1 Mio ; une fenêtre peut contenir au plus %2 Mio dans la mémoire d’un PC)</translation>
    </message>
</context>
<context>
    <name>ConfirmBox</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Please check empty data.</source>
        <translation>Aucune donnée. Veuillez vérifier.</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
</context>
<context>
    <name>PageScripts</name>
    <message>
        <source>Printout</source>
        <translation>Impression</translation>
    </message>
</context>
<context>
    <name>PdfSave</name>
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>The page could not be laid out.</source>
        <translation>La page n’a pas pu être mise en page.</translation>
    </message>
    <message>
        <source>%1 Error: %2</source>
        <translation>%1 Erreur : %2</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReadingTools</name>
    <message>
        <source>%1 %</source>
        <translation>%1&#x202f;%</translation>
    </message>
</context>
<context>
    <name>TBlockSerial</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Port owned by other process</source>
        <translation>Port utilisé par un autre programme</translation>
    </message>
    <message>
        <source>Instance already in use</source>
        <translation>Connexion déjà utilisée</translation>
    </message>
    <message>
        <source>Wrong parameter at call</source>
        <translation>Paramètre incorrect lors de l’appel</translation>
    </message>
    <message>
        <source>Instance not yet connected</source>
        <translation>Pas encore connecté</translation>
    </message>
    <message>
        <source>No device answer detected</source>
        <translation>Aucune réponse de l’appareil</translation>
    </message>
    <message>
        <source>Maximal buffer length exceeded</source>
        <translation>Taille maximale du tampon dépassée</translation>
    </message>
    <message>
        <source>Timeout during operation</source>
        <translation>Délai dépassé</translation>
    </message>
    <message>
        <source>Reading of data failed</source>
        <translation>Échec de la lecture des données</translation>
    </message>
    <message>
        <source>Receive framing error</source>
        <translation>Erreur de trame à la réception</translation>
    </message>
    <message>
        <source>Receive Overrun Error</source>
        <translation>Dépassement à la réception</translation>
    </message>
    <message>
        <source>Receive Queue overflow</source>
        <translation>File de réception pleine</translation>
    </message>
    <message>
        <source>Receive Parity Error</source>
        <translation>Erreur de parité à la réception</translation>
    </message>
    <message>
        <source>Tranceive Queue is full</source>
        <translation>File d’émission pleine</translation>
    </message>
</context>
<context>
    <name>TEarlierPrintouts</name>
    <message>
        <source>Earlier Printouts</source>
        <translation>Impressions précédentes</translation>
    </message>
    <message>
        <source>Filter by any words in the printout</source>
        <translation>Filtrer par des mots de l’impression</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>No printouts have been saved yet.</source>
        <translation>Aucune impression n’a encore été enregistrée.</translation>
    </message>
    <message>
        <source>%1 could not be opened.</source>
        <translation>%1 n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2.</source>
        <translation>Impossible d’ouvrir %1 : %2.</translation>
    </message>
    <message>
        <source>The printout being captured now cannot be deleted.</source>
        <translation>L’impression en cours d’enregistrement ne peut pas être supprimée.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete this printout?</source>
        <translation>Supprimer cette impression ?</translation>
    </message>
    <message numerus="yes">
        <source>Delete these %n printouts?</source>
        <translation>
            <numerusform>Supprimer cette impression ?</numerusform>
            <numerusform>Supprimer ces %n impressions ?</numerusform>
        </translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Not deleted: %1.</source>
        <translation>Non supprimé : %1.</translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Find in the printout</source>
        <translation>Rechercher dans l’impression</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Serial COM Port</source>
        <translation>Port série (COM)</translation>
    </message>
    <message>
        <source>Please select Serial COM port connected to device</source>
        <translation>Choisissez le port série (COM) relié à l’appareil</translation>
    </message>
    <message>
        <source>Select COM Port ?</source>
        <translation>Choisir le port COM</translation>
    </message>
    <message>
        <source>%1 Connected OK</source>
        <translation>%1 connecté</translation>
    </message>
    <message>
        <source>%1 Connecting ...</source>
        <translation>%1 connexion ...</translation>
    </message>
    <message>
        <source>%1 Error: %2</source>
        <translation>%1 Erreur : %2</translation>
    </message>
    <message>
        <source>Please check COM port.</source>
        <translation>Vérifiez le port COM.</translation>
    </message>
    <message>
        <source>The start of this line is only in the printout&apos;s file: open it with Earlier Printouts (Ctrl+O).</source>
        <translation>Le début de cette ligne n’est que dans le fichier de l’impression : ouvrez-le avec Impressions précédentes (Ctrl+O).</translation>
    </message>
    <message numerus="yes">
        <source>%n earlier line(s) of this printout are only in its file: open it with Earlier Printouts (Ctrl+O).</source>
        <translation>
            <numerusform>%n ligne précédente de cette impression n’est que dans son fichier : ouvrez-le avec Impressions précédentes (Ctrl+O).</numerusform>
            <numerusform>%n lignes précédentes de cette impression ne sont que dans son fichier : ouvrez-le avec Impressions précédentes (Ctrl+O).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPageActions</name>
    <message>
        <source>Find...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Rechercher le suivant</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Rechercher le précédent</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Enregistrer en PDF...</translation>
    </message>
    <message>
        <source>Earlier Printouts...</source>
        <translation>Impressions précédentes...</translation>
    </message>
</context>
<context>
    <name>TPrintPreview</name>
    <message>
        <source>Fit Width</source>
        <translation>Pleine largeur</translation>
    </message>
    <message>
        <source>Fit Page</source>
        <translation>Page entière</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Première page</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>Dernière page</translation>
    </message>
    <message>
        <source>Single Page</source>
        <translation>Page seule</translation>
    </message>
    <message>
        <source>Facing Pages</source>
        <translation>Pages en vis-à-vis</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Toutes les pages</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Mise en page...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Print Preview Pages</source>
        <translation>Pages de l’aperçu</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>sur %1</translation>
    </message>
</context>
<context>
    <name>TPrintoutWindow</name>
    <message>
        <source>%1 - Earlier Printout - Scrivet</source>
        <translation>%1 - Impression précédente - Scrivet</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Previous Part</source>
        <translation>Partie précédente</translation>
    </message>
    <message>
        <source>Next Part</source>
        <translation>Partie suivante</translation>
    </message>
    <message>
        <source>Part %1 of %2</source>
        <translation>Partie %1 sur %2</translation>
    </message>
    <message>
        <source>Part %1 of %2 of this printout: Ctrl+Page Up and Ctrl+Page Down show the parts before and after it.</source>
        <translation>Partie %1 sur %2 de cette impression : Ctrl+Page préc. et Ctrl+Page suiv. affichent les parties d’avant et d’après.</translation>
    </message>
</context>
<context>
    <name>TPrintoutsList</name>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
    <message>
        <source>Earlier printouts</source>
        <translation>Impressions précédentes</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Printout</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 Mio</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 Kio</translation>
    </message>
</context>
<context>
    <name>TReadingTools</name>
    <message>
        <source>The page could not be shown; the printout is kept in its file.</source>
        <translation>La page n’a pas pu être affichée ; l’impression est conservée dans son fichier.</translation>
    </message>
</context>
<context>
    <name>TReportCapture</name>
    <message>
        <source>An earlier printout is incomplete: %1</source>
        <translation>Une impression précédente est incomplète : %1</translation>
    </message>
    <message>
        <source>Printouts are not being saved: %1</source>
        <translation>Les impressions ne sont pas enregistrées : %1</translation>
    </message>
</context>
<context>
    <name>TScrivetApplication</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
</context>
</TS>
