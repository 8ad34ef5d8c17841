<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Capture</name>
    <message>
        <source>the folder belongs to another user</source>
        <translation>la carpeta pertenece a otro usuario</translation>
    </message>
    <message>
        <source>%1 bytes were more than could wait for the disk</source>
        <translation>%1 bytes no pudieron esperar al disco</translation>
    </message>
    <message>
        <source>its end waits for the disk</source>
        <translation>su final espera al disco</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>el archivo es un enlace simbólico</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>el archivo no es un archivo normal</translation>
    </message>
    <message>
        <source>it is too large to open</source>
        <translation>el archivo es demasiado grande para abrirlo</translation>
    </message>
    <message>
        <source>it is too large to open (%1 MiB; a window can hold at most %2 MiB within a PC&apos;s memory)</source>
        <translation>es demasiado grande para abrirlo (%1 MiB; una ventana puede contener como máximo %2 MiB en la memoria de un PC)</translation>
    </message>
</context>
<context>
    <name>ConfirmBox</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Please check empty data.</source>
        <translation>No hay datos. Compruébelo, por favor.</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
</context>
<context>
    <name>PageScripts</name>
    <message>
        <source>Printout</source>
        <translation>Impresión</translation>
    </message>
</context>
<context>
    <name>PdfSave</name>
    <message>
        <source>Save as PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>The page could not be laid out.</source>
        <translation>No se pudo preparar la página.</translation>
    </message>
    <message>
        <source>%1 Error: %2</source>
        <translation>%1 Error: %2</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>ReadingTools</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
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
        <translation>Puerto en uso por otro programa</translation>
    </message>
    <message>
        <source>Instance already in use</source>
        <translation>Conexión ya en uso</translation>
    </message>
    <message>
        <source>Wrong parameter at call</source>
        <translation>Parámetro incorrecto en la llamada</translation>
    </message>
    <message>
        <source>Instance not yet connected</source>
        <translation>Todavía no conectado</translation>
    </message>
    <message>
        <source>No device answer detected</source>
        <translation>Sin respuesta del equipo</translation>
    </message>
    <message>
        <source>Maximal buffer length exceeded</source>
        <translation>Longitud máxima del búfer superada</translation>
    </message>
    <message>
        <source>Timeout during operation</source>
        <translation>Tiempo de espera agotado</translation>
    </message>
    <message>
        <source>Reading of data failed</source>
        <translation>Error al leer los datos</translation>
    </message>
    <message>
        <source>Receive framing error</source>
        <translation>Error de trama en la recepción</translation>
    </message>
    <message>
        <source>Receive Overrun Error</source>
        <translation>Desbordamiento en la recepción</translation>
    </message>
    <message>
        <source>Receive Queue overflow</source>
        <translation>Cola de recepción desbordada</translation>
    </message>
    <message>
        <source>Receive Parity Error</source>
        <translation>Error de paridad en la recepción</translation>
    </message>
    <message>
        <source>Tranceive Queue is full</source>
        <translation>Cola de envío llena</translation>
    </message>
</context>
<context>
    <name>TEarlierPrintouts</name>
    <message>
        <source>Earlier Printouts</source>
        <translation>Impresiones anteriores</translation>
    </message>
    <message>
        <source>Filter by any words in the printout</source>
        <translation>Filtrar por palabras de la impresión</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>No printouts have been saved yet.</source>
        <translation>Todavía no se ha guardado ninguna impresión.</translation>
    </message>
    <message>
        <source>%1 could not be opened.</source>
        <translation>No se pudo abrir %1.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2.</source>
        <translation>No se puede abrir %1: %2.</translation>
    </message>
    <message>
        <source>The printout being captured now cannot be deleted.</source>
        <translation>La impresión que se está capturando ahora no se puede eliminar.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>y %n más</numerusform>
            <numerusform>y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete this printout?</source>
        <translation>¿Eliminar esta impresión?</translation>
    </message>
    <message numerus="yes">
        <source>Delete these %n printouts?</source>
        <translation>
            <numerusform>¿Eliminar esta impresión?</numerusform>
            <numerusform>¿Eliminar estas %n impresiones?</numerusform>
        </translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Not deleted: %1.</source>
        <translation>No eliminado: %1.</translation>
    </message>
</context>
<context>
    <name>TFindBar</name>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Find in the printout</source>
        <translation>Buscar en la impresión</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Sin coincidencias</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Serial COM Port</source>
        <translation>Puerto serie (COM)</translation>
    </message>
    <message>
        <source>Please select Serial COM port connected to device</source>
        <translation>Seleccione el puerto serie (COM) conectado al equipo</translation>
    </message>
    <message>
        <source>Select COM Port ?</source>
        <translation>Elegir puerto COM</translation>
    </message>
    <message>
        <source>%1 Connected OK</source>
        <translation>%1 conectado</translation>
    </message>
    <message>
        <source>%1 Connecting ...</source>
        <translation>%1 conectando ...</translation>
    </message>
    <message>
        <source>%1 Error: %2</source>
        <translation>%1 Error: %2</translation>
    </message>
    <message>
        <source>Please check COM port.</source>
        <translation>Compruebe el puerto COM.</translation>
    </message>
    <message>
        <source>The start of this line is only in the printout&apos;s file: open it with Earlier Printouts (Ctrl+O).</source>
        <translation>El principio de esta línea solo está en el archivo de la impresión: ábralo con Impresiones anteriores (Ctrl+O).</translation>
    </message>
    <message numerus="yes">
        <source>%n earlier line(s) of this printout are only in its file: open it with Earlier Printouts (Ctrl+O).</source>
        <translation>
            <numerusform>%n línea anterior de esta impresión solo está en su archivo: ábralo con Impresiones anteriores (Ctrl+O).</numerusform>
            <numerusform>%n líneas anteriores de esta impresión solo están en su archivo: ábralo con Impresiones anteriores (Ctrl+O).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPageActions</name>
    <message>
        <source>Find...</source>
        <translation>Buscar...</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Buscar anterior</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Tamaño real</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Guardar como PDF...</translation>
    </message>
    <message>
        <source>Earlier Printouts...</source>
        <translation>Impresiones anteriores...</translation>
    </message>
</context>
<context>
    <name>TPrintPreview</name>
    <message>
        <source>Fit Width</source>
        <translation>Ajustar al ancho</translation>
    </message>
    <message>
        <source>Fit Page</source>
        <translation>Página completa</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Single Page</source>
        <translation>Una página</translation>
    </message>
    <message>
        <source>Facing Pages</source>
        <translation>Páginas enfrentadas</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Todas las páginas</translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation>Configuración de página...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Vista previa de impresión</translation>
    </message>
    <message>
        <source>Print Preview Pages</source>
        <translation>Páginas de la vista previa</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>de %1</translation>
    </message>
</context>
<context>
    <name>TPrintoutWindow</name>
    <message>
        <source>%1 - Earlier Printout - Scrivet</source>
        <translation>%1 - Impresión anterior - Scrivet</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Previous Part</source>
        <translation>Parte anterior</translation>
    </message>
    <message>
        <source>Next Part</source>
        <translation>Parte siguiente</translation>
    </message>
    <message>
        <source>Part %1 of %2</source>
        <translation>Parte %1 de %2</translation>
    </message>
    <message>
        <source>Part %1 of %2 of this printout: Ctrl+Page Up and Ctrl+Page Down show the parts before and after it.</source>
        <translation>Parte %1 de %2 de esta impresión: Ctrl+RePág y Ctrl+AvPág muestran las partes anterior y siguiente.</translation>
    </message>
</context>
<context>
    <name>TPrintoutsList</name>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>Earlier printouts</source>
        <translation>Impresiones anteriores</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Printout</source>
        <translation>Impresión</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
</context>
<context>
    <name>TReadingTools</name>
    <message>
        <source>The page could not be shown; the printout is kept in its file.</source>
        <translation>No se pudo mostrar la página; la impresión se conserva en su archivo.</translation>
    </message>
</context>
<context>
    <name>TReportCapture</name>
    <message>
        <source>An earlier printout is incomplete: %1</source>
        <translation>Una impresión anterior está incompleta: %1</translation>
    </message>
    <message>
        <source>Printouts are not being saved: %1</source>
        <translation>Las impresiones no se están guardando: %1</translation>
    </message>
</context>
<context>
    <name>TScrivetApplication</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
</context>
</TS>
