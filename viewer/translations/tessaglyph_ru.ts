<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandMemo</name>
    <message>
        <source>Line %1 of the file has been changed or deleted in the editor.</source>
        <translation>Строка %1 файла изменена или удалена в редакторе.</translation>
    </message>
    <message>
        <source>Line %1 of the file was dropped by the reader or taken out by an earlier edit.</source>
        <translation>Строку %1 файла отбросило чтение или убрала одна из прежних правок.</translation>
    </message>
    <message>
        <source>The reader dropped line %1 of the file: it is blank, has one character or starts with two blanks.</source>
        <translation>Строку %1 файла отбросило чтение: она пустая, в ней один символ или она начинается с двух пробелов.</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>File not found</source>
        <translation>Файл не найден</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Недопустимое имя файла</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Открыто слишком много файлов</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Нет доступа к файлу</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Ошибка ввода-вывода %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; не является допустимым целым числом</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Идёт печать</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Принтер по умолчанию не выбран</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>Выбранный принтер не поддерживает эту операцию</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Выбранный принтер недоступен</translation>
    </message>
    <message>
        <source>The print system cannot be reached</source>
        <translation>Нет связи с системой печати</translation>
    </message>
    <message>
        <source>The queue of %1 does not accept jobs</source>
        <translation>Очередь %1 не принимает задания</translation>
    </message>
    <message>
        <source>The print job could not be finished</source>
        <translation>Не удалось завершить задание печати</translation>
    </message>
    <message>
        <source>The print system did not take the job: %1</source>
        <translation>Система печати не приняла задание: %1</translation>
    </message>
    <message>
        <source>Cannot start a new page</source>
        <translation>Не удаётся начать новый лист</translation>
    </message>
    <message>
        <source>The sheets before it were printed</source>
        <translation>Листы до этой строки напечатаны</translation>
    </message>
    <message>
        <source>The sheets before it wait in the queue of %1, which is stopped</source>
        <translation>Листы до этой строки ждут в очереди %1, которая остановлена</translation>
    </message>
    <message>
        <source>The job waits in the queue of %1, which is stopped</source>
        <translation>Задание ждёт в очереди %1, которая остановлена</translation>
    </message>
</context>
<context>
    <name>GoToLineDialog</name>
    <message>
        <source>Go to Line</source>
        <translation>Переход к строке</translation>
    </message>
    <message>
        <source>Line (1 to %1):</source>
        <translation>Строка (от 1 до %1):</translation>
    </message>
</context>
<context>
    <name>MarkTexts</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>&apos;%1&apos; не является допустимым целым числом.</translation>
    </message>
    <message>
        <source>warning: unknown command &apos;%1&apos;</source>
        <translation>предупреждение: неизвестная команда &apos;%1&apos;</translation>
    </message>
    <message>
        <source>warning: command &apos;%1&apos; not in column 1 is ignored</source>
        <translation>предупреждение: команда &apos;%1&apos; не в первой колонке и пропускается</translation>
    </message>
    <message>
        <source>Line %1 of the file.</source>
        <translation>Строка %1 в файле.</translation>
    </message>
    <message>
        <source>A pass never reaches this line: line %1 stops it.</source>
        <translation>Проход не доходит до этой строки: его останавливает строка %1.</translation>
    </message>
    <message>
        <source>A pass never reaches this line: a line added in the editor stops it.</source>
        <translation>Проход не доходит до этой строки: его останавливает строка, добавленная в редакторе.</translation>
    </message>
</context>
<context>
    <name>MenuStart</name>
    <message>
        <source>Open a drawing-command file</source>
        <translation>Открыть файл команд рисования</translation>
    </message>
    <message>
        <source>Drawing-command files (*.txt *.TXT)</source>
        <translation>Файлы команд рисования (*.txt *.TXT)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Print preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Первый</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Предыдущий</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Последний</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>По ширине</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>Страница целиком</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source> of %1 </source>
        <translation> из %1 </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Истинный размер</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>По ширине</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>Страница целиком</translation>
    </message>
    <message>
        <source>Print preview…</source>
        <translation>Предварительный просмотр…</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Перечитать</translation>
    </message>
    <message>
        <source>Reload automatically</source>
        <translation>Перечитывать автоматически</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Идёт печать</translation>
    </message>
    <message>
        <source>Printing: sheet %1, line %2 of %3</source>
        <translation>Печать: лист %1, строка %2 из %3</translation>
    </message>
    <message>
        <source>The file changed on disk: F5 reloads it</source>
        <translation>Файл изменён на диске: F5 перечитает его</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Файл не читается: %1</translation>
    </message>
    <message>
        <source>Discard your edits?</source>
        <translation>Отбросить ваши правки?</translation>
    </message>
    <message>
        <source>Lines end at CR or CR LF: this file has none, so it is one line</source>
        <translation>Строки кончаются символом CR или парой CR LF: в этом файле их нет, и он читается как одна строка</translation>
    </message>
    <message>
        <source>The text looks like UTF-8; the reader takes the DOS code page 866</source>
        <translation>Текст похож на UTF-8, а файл читается в кодовой странице DOS 866</translation>
    </message>
    <message>
        <source>This does not look like a drawing-command file</source>
        <translation>Это не похоже на файл команд рисования</translation>
    </message>
    <message numerus="yes">
        <source>%n sheets drawn over one another: Ctrl+Shift+O shows them apart</source>
        <translation>
            <numerusform>%n лист нарисован поверх других: Ctrl+Shift+O показывает их порознь</numerusform>
            <numerusform>%n листа нарисованы друг поверх друга: Ctrl+Shift+O показывает их порознь</numerusform>
            <numerusform>%n листов нарисованы друг поверх друга: Ctrl+Shift+O показывает их порознь</numerusform>
        </translation>
    </message>
</context>
</TS>
