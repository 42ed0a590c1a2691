<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Announce</name>
    <message>
        <source>Окно «%1» открыто за окном «%2»: клавиши перейдут к нему, когда окно «%2» закроется (Esc)</source>
        <translation>The “%1” window is open behind “%2”: the keys go to it once “%2” is closed (Esc)</translation>
    </message>
</context>
<context>
    <name>JournalFile</name>
    <message>
        <source>его оборванную последнюю строку не удалось отрезать</source>
        <translation>its torn last line could not be cut off</translation>
    </message>
    <message>
        <source>на его месте оказался другой файл, и его не удалось переместить</source>
        <translation>another file stands in its place and could not be moved</translation>
    </message>
</context>
<context>
    <name>LessonSetup</name>
    <message>
        <source>файл оборван: запись JSON не закончена</source>
        <translation>the file is cut short: its JSON does not end</translation>
    </message>
    <message>
        <source>после имени поля нет двоеточия</source>
        <translation>there is no colon after the field’s name</translation>
    </message>
    <message>
        <source>между полями нет запятой или скобка не закрыта</source>
        <translation>a comma between fields is missing, or a bracket is not closed</translation>
    </message>
    <message>
        <source>число записано неверно</source>
        <translation>the number is not written correctly</translation>
    </message>
    <message>
        <source>после закрывающей скобки есть лишний текст</source>
        <translation>there is more text after the closing brace</translation>
    </message>
    <message>
        <source>файл должен начинаться с «{»</source>
        <translation>the file must begin with “{”</translation>
    </message>
    <message>
        <source>ошибка в записи JSON</source>
        <translation>the JSON is not written correctly</translation>
    </message>
    <message>
        <source>ожидается текст в кавычках</source>
        <translation>text in quotes is expected</translation>
    </message>
    <message>
        <source>ожидается число</source>
        <translation>a number is expected</translation>
    </message>
    <message>
        <source>ожидается true или false</source>
        <translation>true or false is expected</translation>
    </message>
    <message>
        <source>текст длиннее %1 знаков</source>
        <translation>the text is longer than %1 characters</translation>
    </message>
    <message>
        <source>ожидается текст в кавычках или тексты по языкам: {%1}</source>
        <translation>a text in quotes or texts by language are expected: {%1}</translation>
    </message>
    <message>
        <source>«%1» — не язык программы (%2)</source>
        <translation>“%1” is not a language of the program (%2)</translation>
    </message>
    <message>
        <source>«%1» — нет такого значения; допустимы: %2</source>
        <translation>“%1” is not one of the values; allowed: %2</translation>
    </message>
    <message>
        <source>«%1» — нет такой модели; допустимы: specified, refined, bench</source>
        <translation>“%1” is not a model; allowed: specified, refined, bench</translation>
    </message>
    <message>
        <source>на стенде — градусы от 0 до 60 с шагом 6</source>
        <translation>on the bench, degrees from 0 to 60 in steps of 6</translation>
    </message>
    <message>
        <source>на стенде — атмосферы от 0.3 до 1 с шагом 0.1</source>
        <translation>on the bench, atmospheres from 0.3 to 1 in steps of 0.1</translation>
    </message>
    <message>
        <source>только вместе с "model": "bench"</source>
        <translation>only with "model": "bench"</translation>
    </message>
    <message>
        <source>допустимы: %1</source>
        <translation>allowed: %1</translation>
    </message>
    <message>
        <source>«%1» — нет такого газа; допустимы: monatomic, air</source>
        <translation>“%1” is not a gas; allowed: monatomic, air</translation>
    </message>
    <message>
        <source>должно быть от 3 до 10 с шагом 0.5</source>
        <translation>must be 3 to 10 in steps of 0.5</translation>
    </message>
    <message>
        <source>должно быть от 0.1 до 1 с шагом 0.1</source>
        <translation>must be 0.1 to 1 in steps of 0.1</translation>
    </message>
    <message>
        <source>должно быть от 0 до 1 с шагом 0.1</source>
        <translation>must be 0 to 1 in steps of 0.1</translation>
    </message>
    <message>
        <source>ожидается целое число</source>
        <translation>a whole number is expected</translation>
    </message>
    <message>
        <source>должно быть от 0 до 100</source>
        <translation>must be 0 to 100</translation>
    </message>
    <message>
        <source>должно быть одно из: %1 или &quot;fit&quot;</source>
        <translation>must be one of %1 or &quot;fit&quot;</translation>
    </message>
    <message>
        <source>ожидается список в квадратных скобках</source>
        <translation>a list in square brackets is expected</translation>
    </message>
    <message>
        <source>«%1» названа дважды</source>
        <translation>“%1” is named twice</translation>
    </message>
    <message>
        <source>Файл урока «%1» не открыт: %2.</source>
        <translation>The lesson file “%1” was not opened: %2.</translation>
    </message>
    <message>
        <source>Файл урока «%1» не открыт: строка %2: %3.</source>
        <translation>The lesson file “%1” was not opened: line %2: %3.</translation>
    </message>
    <message>
        <source>Файл урока «%1» не открыт: строка %2, поле «%3»: %4.</source>
        <translation>The lesson file “%1” was not opened: line %2, field “%3”: %4.</translation>
    </message>
    <message>
        <source>нет такого поля в файле урока</source>
        <translation>a lesson file has no such field</translation>
    </message>
    <message>
        <source>это не файл урока (ожидается &quot;%1&quot;)</source>
        <translation>this is not a lesson file (&quot;%1&quot; is expected)</translation>
    </message>
    <message>
        <source>версия %1 не поддерживается; эта программа читает версию %2</source>
        <translation>version %1 is not supported; this program reads version %2</translation>
    </message>
    <message>
        <source>файл больше 1 МиБ, это не файл урока</source>
        <translation>the file is larger than 1 MiB, so it is not a lesson file</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>the text is not in the UTF-8 encoding</translation>
    </message>
    <message>
        <source>файл должен быть объектом JSON в фигурных скобках</source>
        <translation>the file must be a JSON object in braces</translation>
    </message>
    <message>
        <source>поле названо второй раз</source>
        <translation>the field is named a second time</translation>
    </message>
    <message>
        <source>поля нет, это не файл урока</source>
        <translation>the field is missing, so this is not a lesson file</translation>
    </message>
</context>
<context>
    <name>ModelTexts</name>
    <message>
        <source>точные адиабаты</source>
        <translation>exact adiabats</translation>
    </message>
    <message>
        <source>свободный выпуск</source>
        <translation>free exhaust</translation>
    </message>
    <message>
        <source>заряд при 1 атм</source>
        <translation>charge at 1 atm</translation>
    </message>
    <message>
        <source>как задано</source>
        <translation>as specified</translation>
    </message>
    <message>
        <source>уточнённая</source>
        <translation>refined</translation>
    </message>
    <message>
        <source>одноатомный газ</source>
        <translation>monatomic gas</translation>
    </message>
    <message>
        <source>воздух</source>
        <translation>air</translation>
    </message>
    <message>
        <source>одноатомный (γ = 5/3)</source>
        <translation>monatomic (γ = 5/3)</translation>
    </message>
    <message>
        <source>воздух (γ = 1,4)</source>
        <translation>air (γ = 1.4)</translation>
    </message>
    <message>
        <source>Модель: %1 · газ: %2</source>
        <translation>Model: %1 · gas: %2</translation>
    </message>
</context>
<context>
    <name>ProgramArguments</name>
    <message>
        <source>Запуск: carb-engine [ФАЙЛ.carb-lesson | --lesson ФАЙЛ]</source>
        <translation>Usage: carb-engine [FILE.carb-lesson | --lesson FILE]</translation>
    </message>
    <message>
        <source>после --lesson нужен файл урока</source>
        <translation>--lesson needs a lesson file after it</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>можно открыть только один файл урока</source>
        <translation>only one lesson file can be opened</translation>
    </message>
</context>
<context>
    <name>QMenuBar</name>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Симуляция</source>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>С&amp;правка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>&amp;Quit</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Степень сжатия</source>
        <translation>Compression ratio</translation>
    </message>
    <message>
        <source>Опережение зажигания, %</source>
        <translation>Ignition advance, %</translation>
    </message>
    <message>
        <source>КПД, %</source>
        <translation>Efficiency, %</translation>
    </message>
    <message>
        <source>Идеальный цикл Отто, %</source>
        <translation>Ideal Otto cycle, %</translation>
    </message>
    <message>
        <source>Пиковая температура, К</source>
        <translation>Peak temperature, K</translation>
    </message>
    <message>
        <source>Температура в начале выпуска, К</source>
        <translation>Temperature at the start of exhaust, K</translation>
    </message>
    <message>
        <source>Шагов двигателя</source>
        <translation>Engine steps</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save the chart</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Сохранить точки графика</source>
        <translation>Save the chart points</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Сохранить PNG…</source>
        <translation>Save PNG…</translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>SpreadsheetExport</name>
    <message>
        <source>Таблица для электронной таблицы (*.csv)</source>
        <translation>Table for a spreadsheet (*.csv)</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Такт</source>
        <translation>Stroke</translation>
    </message>
    <message>
        <source>Угол коленвала, рад</source>
        <translation>Crank angle, rad</translation>
    </message>
    <message>
        <source>Угловая скорость, рад/с</source>
        <translation>Crank speed, rad/s</translation>
    </message>
    <message>
        <source>Внутренняя энергия газа, Дж</source>
        <translation>Internal energy of the gas, J</translation>
    </message>
    <message>
        <source>Температура, К</source>
        <translation>Temperature, K</translation>
    </message>
    <message>
        <source>Количество газа, моль</source>
        <translation>Amount of gas, mol</translation>
    </message>
    <message>
        <source>Давление, Па</source>
        <translation>Pressure, Pa</translation>
    </message>
    <message>
        <source>Объём, м³</source>
        <translation>Volume, m³</translation>
    </message>
    <message>
        <source>Положение поршня</source>
        <translation>Piston position</translation>
    </message>
    <message>
        <source>Время, с</source>
        <translation>Time, s</translation>
    </message>
    <message>
        <source>Период цикла, с</source>
        <translation>Cycle period, s</translation>
    </message>
    <message>
        <source>КПД</source>
        <translation>Efficiency</translation>
    </message>
    <message>
        <source>Начатые такты</source>
        <translation>Strokes entered</translation>
    </message>
    <message>
        <source>Скорость, шагов за кадр</source>
        <translation>Speed, steps per frame</translation>
    </message>
    <message>
        <source>Опережение зажигания</source>
        <translation>Ignition advance</translation>
    </message>
    <message>
        <source>Акселератор</source>
        <translation>Throttle</translation>
    </message>
    <message>
        <source>Точка</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Подпись</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Запустился</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>Шагов двигателя</source>
        <translation>Engine steps</translation>
    </message>
    <message>
        <source>КПД, % (округлённо)</source>
        <translation>Efficiency, % (rounded)</translation>
    </message>
    <message>
        <source>Пиковая температура, К</source>
        <translation>Peak temperature, K</translation>
    </message>
    <message>
        <source>Температура в начале выпуска, К</source>
        <translation>Temperature at the start of exhaust, K</translation>
    </message>
    <message>
        <source>КПД идеального цикла Отто</source>
        <translation>Ideal Otto cycle efficiency</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Газ</source>
        <translation>Gas</translation>
    </message>
    <message>
        <source>Степень сжатия</source>
        <translation>Compression ratio</translation>
    </message>
</context>
<context>
    <name>TBenchChart</name>
    <message>
        <source>КПД-опережение</source>
        <translation>Efficiency-advance</translation>
    </message>
    <message>
        <source>КПД-дроссель</source>
        <translation>Efficiency-throttle</translation>
    </message>
    <message>
        <source>КПД-обороты</source>
        <translation>Efficiency-speed</translation>
    </message>
    <message>
        <source>КПД-сжатие</source>
        <translation>Efficiency-compression</translation>
    </message>
    <message>
        <source>Опережение зажигания, ° до ВМТ</source>
        <translation>Spark advance, ° before TDC</translation>
    </message>
    <message>
        <source>Давление на впуске «Г», атм</source>
        <translation>Intake pressure “Th”, atm</translation>
    </message>
    <message>
        <source>Частота вращения, об/мин</source>
        <translation>Speed, rpm</translation>
    </message>
    <message>
        <source>Степень сжатия ε</source>
        <translation>Compression ratio ε</translation>
    </message>
    <message>
        <source>ε = %1</source>
        <translation>ε = %1</translation>
    </message>
    <message>
        <source>Д = %1°</source>
        <translation>A = %1°</translation>
    </message>
    <message>
        <source>Г = %1 атм</source>
        <translation>Th = %1 atm</translation>
    </message>
    <message>
        <source>%1 об/мин</source>
        <translation>%1 rpm</translation>
    </message>
    <message>
        <source>Эффективный КПД</source>
        <translation>Brake efficiency</translation>
    </message>
    <message>
        <source>Индикаторный КПД</source>
        <translation>Indicated efficiency</translation>
    </message>
    <message>
        <source>Каждая точка — новый двигатель стенда, прогнанный до повторяющегося цикла.</source>
        <translation>Each point is a fresh bench engine run until its cycle repeats.</translation>
    </message>
    <message>
        <source>Каждая точка — новый двигатель стенда, прогнанный до повторяющегося цикла (циклов: %1). При %2.</source>
        <translation>Each point is a fresh bench engine run until its cycle repeats (cycles: %1). At %2.</translation>
    </message>
</context>
<context>
    <name>TBenchFigures</name>
    <message>
        <source>Энергия топлива, Дж</source>
        <translation>Fuel energy, J</translation>
    </message>
    <message>
        <source>Индикаторная работа брутто, Дж</source>
        <translation>Gross indicated work, J</translation>
    </message>
    <message>
        <source>Индикаторная работа нетто, Дж</source>
        <translation>Net indicated work, J</translation>
    </message>
    <message>
        <source>Насосная работа, Дж</source>
        <translation>Pumping work, J</translation>
    </message>
    <message>
        <source>Теплота в стенки, Дж</source>
        <translation>Heat to the walls, J</translation>
    </message>
    <message>
        <source>Работа трения, Дж</source>
        <translation>Friction work, J</translation>
    </message>
    <message>
        <source>Эффективная работа, Дж</source>
        <translation>Brake work, J</translation>
    </message>
    <message>
        <source>Среднее индикаторное давление брутто, бар</source>
        <translation>Gross indicated mean effective pressure, bar</translation>
    </message>
    <message>
        <source>Среднее индикаторное давление (IMEP), бар</source>
        <translation>Indicated mean effective pressure (IMEP), bar</translation>
    </message>
    <message>
        <source>Насосное среднее давление (PMEP), бар</source>
        <translation>Pumping mean effective pressure (PMEP), bar</translation>
    </message>
    <message>
        <source>Среднее давление трения (FMEP), бар</source>
        <translation>Friction mean effective pressure (FMEP), bar</translation>
    </message>
    <message>
        <source>Среднее эффективное давление (BMEP), бар</source>
        <translation>Brake mean effective pressure (BMEP), bar</translation>
    </message>
    <message>
        <source>Крутящий момент, Н·м</source>
        <translation>Torque, N·m</translation>
    </message>
    <message>
        <source>Мощность, кВт</source>
        <translation>Power, kW</translation>
    </message>
    <message>
        <source>Индикаторный КПД брутто, %</source>
        <translation>Gross indicated efficiency, %</translation>
    </message>
    <message>
        <source>Индикаторный КПД, %</source>
        <translation>Indicated efficiency, %</translation>
    </message>
    <message>
        <source>Эффективный КПД, %</source>
        <translation>Brake efficiency, %</translation>
    </message>
    <message>
        <source>Удельный расход топлива, г/(кВт·ч)</source>
        <translation>Brake specific fuel consumption, g/kWh</translation>
    </message>
    <message>
        <source>Сгорело 10 %, ° после ВМТ</source>
        <translation>10 % burned, ° after TDC</translation>
    </message>
    <message>
        <source>Сгорело 50 %, ° после ВМТ</source>
        <translation>50 % burned, ° after TDC</translation>
    </message>
    <message>
        <source>Сгорело 90 %, ° после ВМТ</source>
        <translation>90 % burned, ° after TDC</translation>
    </message>
    <message>
        <source>Наибольшее давление, бар</source>
        <translation>Peak pressure, bar</translation>
    </message>
    <message>
        <source>Угол наибольшего давления, ° после ВМТ</source>
        <translation>Angle of the peak pressure, ° after TDC</translation>
    </message>
    <message>
        <source>Наибольшая температура, К</source>
        <translation>Peak temperature, K</translation>
    </message>
    <message>
        <source>Угол наибольшей температуры, ° после ВМТ</source>
        <translation>Angle of the peak temperature, ° after TDC</translation>
    </message>
    <message>
        <source>Температура при открытии выпуска, К</source>
        <translation>Temperature as the exhaust opens, K</translation>
    </message>
    <message>
        <source>на тормоз</source>
        <translation>to the brake</translation>
    </message>
    <message>
        <source>тормоз</source>
        <translation>brake</translation>
    </message>
    <message>
        <source>трение</source>
        <translation>friction</translation>
    </message>
    <message>
        <source>тр.</source>
        <translation>fr.</translation>
    </message>
    <message>
        <source>насосные потери</source>
        <translation>pumping loss</translation>
    </message>
    <message>
        <source>нас.</source>
        <translation>pump.</translation>
    </message>
    <message>
        <source>в стенки</source>
        <translation>to the walls</translation>
    </message>
    <message>
        <source>ст.</source>
        <translation>walls</translation>
    </message>
    <message>
        <source>с выпуском</source>
        <translation>with the exhaust</translation>
    </message>
    <message>
        <source>вып.</source>
        <translation>exh.</translation>
    </message>
</context>
<context>
    <name>TBenchFiguresView</name>
    <message>
        <source>Ждём полного цикла</source>
        <translation>Waiting for a complete cycle</translation>
    </message>
    <message>
        <source>&lt;b&gt;Моторный стенд: последний полный цикл&lt;/b&gt;</source>
        <translation>&lt;b&gt;Test bench: the last complete cycle&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Куда уходит энергия топлива:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Where the fuel's energy goes:&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>TBalanceBar</name>
    <message>
        <source>Теплота не подведена: делить нечего</source>
        <translation>No heat added: nothing to share out</translation>
    </message>
    <message>
        <source>Ждём полного цикла</source>
        <translation>Waiting for a complete cycle</translation>
    </message>
    <message>
        <source>Подведено теплоты за цикл:</source>
        <translation>Heat added per cycle:</translation>
    </message>
    <message>
        <source>теплота 100 %</source>
        <translation>heat 100 %</translation>
    </message>
    <message>
        <source>Куда она ушла:</source>
        <translation>Where it went:</translation>
    </message>
    <message>
        <source>уносит газ %1</source>
        <translation>to the exhaust %1</translation>
    </message>
    <message>
        <source>газ %1</source>
        <translation>exhaust %1</translation>
    </message>
    <message>
        <source>работа тактов %1</source>
        <translation>gross work %1</translation>
    </message>
    <message>
        <source>Работа тактов = работа за цикл Σp·ΔV + насосные потери</source>
        <translation>Gross work = net indicated work Σp·ΔV + pumping losses</translation>
    </message>
    <message>
        <source>Σp·ΔV %1</source>
        <translation>Σp·ΔV %1</translation>
    </message>
    <message>
        <source>Насосные потери больше работы за цикл</source>
        <translation>Pumping losses exceed the net indicated work</translation>
    </message>
    <message>
        <source>насосные потери %1</source>
        <translation>pumping losses %1</translation>
    </message>
    <message>
        <source>Работа за цикл Σp·ΔV: %1 теплоты</source>
        <translation>Net indicated work Σp·ΔV: %1 of the heat</translation>
    </message>
</context>
<context>
    <name>TClassroomActions</name>
    <message>
        <source>Шаг: один кадр, затем пауза (F6)</source>
        <translation>Step: one frame, then pause (F6)</translation>
    </message>
    <message>
        <source>Сброс: начать сначала (F8)</source>
        <translation>Reset: start again (F8)</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Пуск: продолжить (F5)</source>
        <translation>Run: continue (F5)</translation>
    </message>
    <message>
        <source>Пауза: остановить (F5)</source>
        <translation>Pause: stop (F5)</translation>
    </message>
    <message>
        <source>Д: %1 %</source>
        <translation>A: %1 %</translation>
    </message>
    <message>
        <source>Г: %1 %</source>
        <translation>Th: %1 %</translation>
    </message>
    <message>
        <source>Д: %1°</source>
        <translation>A: %1°</translation>
    </message>
    <message>
        <source>Г: %1 атм</source>
        <translation>Th: %1 atm</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Симулятор двигателя&lt;/h3&gt;&lt;p&gt;Учебная модель четырёхтактного карбюраторного двигателя.&lt;/p&gt;&lt;p&gt;Версия %1 от %2.&lt;/p&gt;&lt;p&gt;Лицензия MIT.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Engine simulator&lt;/h3&gt;&lt;p&gt;A teaching model of a four-stroke carburettor engine.&lt;/p&gt;&lt;p&gt;Version %1 of %2.&lt;/p&gt;&lt;p&gt;MIT licence.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Пауза / Пуск</source>
        <translation>Pause / Run</translation>
    </message>
    <message>
        <source>Скорость симуляции</source>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>Опережение зажигания</source>
        <translation>Ignition advance</translation>
    </message>
    <message>
        <source>Акселератор: доля теплоты сгорания</source>
        <translation>Throttle: fraction of the heat of combustion</translation>
    </message>
    <message>
        <source>←, →, Home, End</source>
        <translation>←, →, Home, End</translation>
    </message>
    <message>
        <source>На графике КПД: переход по точкам с подсказкой значений (как наведение мыши)</source>
        <translation>On the efficiency chart: moves between the points and shows their values (as the mouse pointer does)</translation>
    </message>
    <message>
        <source>Menu, Shift+F10</source>
        <translation>Menu, Shift+F10</translation>
    </message>
    <message>
        <source>На графике КПД: меню графика (сохранить PNG, CSV, копировать)</source>
        <translation>On the efficiency chart: the chart menu (save PNG, save CSV, copy)</translation>
    </message>
    <message>
        <source>&amp;Шаг</source>
        <translation>&amp;Step</translation>
    </message>
    <message>
        <source>&amp;До следующего такта</source>
        <translation>Run to the &amp;next stroke</translation>
    </message>
    <message>
        <source>С&amp;брос</source>
        <translation>Res&amp;et</translation>
    </message>
    <message>
        <source>Работать в &amp;фоне</source>
        <translation>Run in the &amp;background</translation>
    </message>
    <message>
        <source>&amp;Графики КПД</source>
        <translation>&amp;Efficiency charts</translation>
    </message>
    <message>
        <source>&amp;Как пользоваться</source>
        <translation>&amp;How to use</translation>
    </message>
    <message>
        <source>К&amp;лавиши</source>
        <translation>&amp;Keys</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Пауза</source>
        <comment>the sign on the scene while paused</comment>
        <translation>Paused</translation>
    </message>
    <message>
        <source>&amp;Пуск</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>&amp;Пауза</source>
        <translation>&amp;Pause</translation>
    </message>
    <message numerus="yes">
        <source>С: %n&lt;br&gt;шаг/кадр</source>
        <translation>
            <numerusform>S: %n&lt;br&gt;step/frame</numerusform>
            <numerusform>S: %n&lt;br&gt;steps/frame</numerusform>
        </translation>
    </message>
    <message>
        <source>Esc, Ctrl+W</source>
        <translation>Esc, Ctrl+W</translation>
    </message>
    <message>
        <source>Закрыть окно графиков КПД, диаграммы цикла, журнала циклов или справки</source>
        <translation>Closes the efficiency charts window, the cycle diagram, the cycle journal or the help window</translation>
    </message>
</context>
<context>
    <name>TCompressionActions</name>
    <message>
        <source>&amp;Степень сжатия</source>
        <translation>&amp;Compression ratio</translation>
    </message>
    <message>
        <source>&amp;Больше на 0,5</source>
        <translation>&amp;Up by 0.5</translation>
    </message>
    <message>
        <source>&amp;Меньше на 0,5</source>
        <translation>&amp;Down by 0.5</translation>
    </message>
    <message>
        <source>Степень сжатия: действует с ближайшего впуска</source>
        <translation>Compression ratio: takes effect at the next intake</translation>
    </message>
    <message>
        <source>Степень сжатия</source>
        <translation>Compression ratio</translation>
    </message>
    <message>
        <source>От 3 до 10 с шагом 0,5; новая степень сжатия действует с ближайшего впуска</source>
        <translation>From 3 to 10 in steps of 0.5; a new compression ratio takes effect at the next intake</translation>
    </message>
    <message>
        <source>Сжатие ε:</source>
        <translation>Compression ε:</translation>
    </message>
</context>
<context>
    <name>TCycleAccess</name>
    <message>
        <source>Подведённая за цикл теплота и куда она ушла</source>
        <translation>The heat added over the cycle and where it went</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1 Дж</source>
        <translation>%1 J</translation>
    </message>
    <message>
        <source>Джоули</source>
        <translation>Joules</translation>
    </message>
    <message>
        <source>Процент подведённой теплоты</source>
        <translation>Per cent of the heat added</translation>
    </message>
    <message>
        <source>Работа тактов: расширение минус сжатие</source>
        <translation>Gross work: expansion minus compression</translation>
    </message>
    <message>
        <source>Работа за цикл, сумма p дельта V</source>
        <translation>Net indicated work, the sum of p delta V</translation>
    </message>
    <message>
        <source>1 минус отношение U в начале выпуска к U после сгорания: то же, что «КПД, %» главного окна; в знаменателе вся энергия газа, а не только теплота</source>
        <translation>1 minus the ratio of U at the start of the exhaust to U after combustion: the same as the main window's “Efficiency, %”; the denominator is all the gas's energy, not only the heat</translation>
    </message>
    <message>
        <source>Работа за цикл, сумма p дельта V, делённая на подведённую теплоту</source>
        <translation>Net indicated work, the sum of p delta V, divided by the heat added</translation>
    </message>
    <message>
        <source>Термический КПД идеального цикла Отто: 1 минус r в степени 1 минус гамма, где r — степень сжатия</source>
        <translation>Thermal efficiency of the ideal Otto cycle: 1 minus r to the power 1 minus gamma, where r is the compression ratio</translation>
    </message>
    <message>
        <source>%1: без доли теплоты</source>
        <translation>%1: no share of the heat</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, закреплённый цикл %2: %3</source>
        <translation>%1, pinned cycle %2: %3</translation>
    </message>
    <message>
        <source>Закреплённый цикл %1: %2</source>
        <translation>Pinned cycle %1: %2</translation>
    </message>
    <message>
        <source>Работа цикла: %1, насосные потери: %2, с отработавшими газами: %3</source>
        <translation>Net indicated work: %1, pumping losses: %2, with the exhaust gas: %3</translation>
    </message>
    <message>
        <source>Работа тактов: %1, с отработавшими газами: %2; насосные потери больше работы за цикл</source>
        <translation>Gross work: %1, with the exhaust gas: %2; the pumping losses exceed the net indicated work</translation>
    </message>
    <message>
        <source>Работа тактов: %1, с отработавшими газами: %2; работа за цикл, сумма p дельта V: %3</source>
        <translation>Gross work: %1, with the exhaust gas: %2; net indicated work, the sum of p delta V: %3</translation>
    </message>
    <message>
        <source>Последний цикл: площадь петли, работа за цикл, %1 Дж, из них насосная работа %2 Дж</source>
        <translation>Last cycle: the loop&apos;s area, the net indicated work, %1 J, of which pumping work %2 J</translation>
    </message>
    <message>
        <source>Полного цикла ещё нет</source>
        <translation>No complete cycle yet</translation>
    </message>
    <message>
        <source>сейчас давление %1 атм, объём %2 л</source>
        <translation>now pressure %1 atm, volume %2 L</translation>
    </message>
    <message>
        <source>пунктиром идеальный цикл Отто</source>
        <translation>the ideal Otto cycle dashed</translation>
    </message>
    <message>
        <source>закреплённый цикл %1 (%2): работа за цикл %3 Дж</source>
        <translation>pinned cycle %1 (%2): net indicated work %3 J</translation>
    </message>
</context>
<context>
    <name>TCycleBalanceView</name>
    <message>
        <source>Подведённая теплота</source>
        <translation>Heat added</translation>
    </message>
    <message>
        <source>Работа сжатия</source>
        <translation>Compression work</translation>
    </message>
    <message>
        <source>Работа расширения</source>
        <translation>Expansion work</translation>
    </message>
    <message>
        <source>Насосная работа</source>
        <translation>Pumping work</translation>
    </message>
    <message>
        <source>КПД модели</source>
        <translation>Model efficiency</translation>
    </message>
    <message>
        <source>КПД идеального цикла Отто</source>
        <translation>Ideal Otto cycle efficiency</translation>
    </message>
    <message>
        <source>Баланс последнего цикла</source>
        <translation>Balance of the last cycle</translation>
    </message>
    <message>
        <source>Дж</source>
        <translation>J</translation>
    </message>
    <message>
        <source>% теплоты</source>
        <translation>% of heat</translation>
    </message>
    <message>
        <source>Ждём полного цикла: от впуска до следующего впуска.</source>
        <translation>Waiting for a complete cycle: from one intake to the next.</translation>
    </message>
    <message>
        <source>В этом цикле нет такта сжатия: смесь подожжена в начале сжатия.</source>
        <translation>This cycle has no compression stroke: the mixture was ignited as compression began.</translation>
    </message>
    <message>
        <source>В этом цикле теплота не подведена.</source>
        <translation>No heat was added in this cycle.</translation>
    </message>
    <message>
        <source>Баланс энергии</source>
        <translation>Energy balance</translation>
    </message>
    <message>
        <source>Теплота, работа и КПД последнего полного цикла в джоулях и процентах теплоты</source>
        <translation>Heat, work and efficiency of the last complete cycle in joules and in per cent of the heat added</translation>
    </message>
    <message>
        <source>КПД модели больше 100 %</source>
        <translation>model efficiency above 100 %</translation>
    </message>
    <message>
        <source>За физическим пределом: %1. При таких настройках ошибка явного шага по времени в модели больше самой величины.</source>
        <translation>Beyond the physical bound: %1. At these settings the error of the model&apos;s explicit time step outweighs the figure itself.</translation>
    </message>
    <message>
        <source>Работа за цикл Σp·ΔV отрицательна: коленвал не окупает впуск и выпуск, и настоящий двигатель здесь заглох бы. Модель без трения и нагрузки крутится дальше.</source>
        <translation>The net indicated work Σp·ΔV is negative: the crank does not pay for intake and exhaust, and a real engine would stall here. The model, with no friction or load, runs on.</translation>
    </message>
    <message>
        <source>Рост энергии газа при сгорании: теплота сгорания с учётом «Г»</source>
        <translation>Rise of the gas energy at combustion: the heat of combustion scaled by “Th”</translation>
    </message>
    <message>
        <source>Работа поршня над газом от начала сжатия до искры</source>
        <translation>Work of the piston on the gas from the start of compression to the spark</translation>
    </message>
    <message>
        <source>Работа газа над поршнем от искры до начала выпуска</source>
        <translation>Work of the gas on the piston from the spark to the start of exhaust</translation>
    </message>
    <message>
        <source>Работа расширения минус работа сжатия, без впуска и выпуска</source>
        <translation>Expansion work minus compression work, without intake and exhaust</translation>
    </message>
    <message>
        <source>Площадь петли со знаком: работа газа за весь цикл, включая насосные такты</source>
        <translation>Signed area of the loop: the gas work over the whole cycle, pumping strokes included</translation>
    </message>
    <message>
        <source>Часть работы за цикл от впуска и выпуска</source>
        <translation>The part of the net indicated work from intake and exhaust</translation>
    </message>
    <message>
        <source>1 − U в начале выпуска / U после сгорания: то же, что «КПД, %» главного окна; в знаменателе вся энергия газа, а не только теплота</source>
        <translation>1 − U at the start of exhaust / U after combustion: the same as “Efficiency, %” in the main window; the denominator is all of the gas energy, not only the heat</translation>
    </message>
    <message>
        <source>Работа тактов, делённая на подведённую теплоту</source>
        <translation>Gross work divided by the heat added</translation>
    </message>
    <message>
        <source>Работа за цикл Σp·ΔV, делённая на подведённую теплоту</source>
        <translation>Net indicated work Σp·ΔV divided by the heat added</translation>
    </message>
    <message>
        <source>Термический КПД идеального цикла Отто: 1 − r^(1−γ) при степени сжатия r</source>
        <translation>Thermal efficiency of the ideal Otto cycle: 1 − r^(1−γ) at compression ratio r</translation>
    </message>
    <message>
        <source>Работа тактов (расширение − сжатие)</source>
        <translation>Gross work (expansion − compression)</translation>
    </message>
    <message>
        <source>Работа за цикл Σp·ΔV</source>
        <translation>Net indicated work Σp·ΔV</translation>
    </message>
    <message>
        <source>КПД по тактам сжатия и расширения</source>
        <translation>Gross-work efficiency</translation>
    </message>
    <message>
        <source>Индикаторный КПД (петля)</source>
        <translation>Indicated efficiency (loop)</translation>
    </message>
    <message>
        <source>КПД по тактам сжатия и расширения больше 100 %</source>
        <translation>gross-work efficiency above 100 %</translation>
    </message>
    <message>
        <source>индикаторный КПД больше 100 %</source>
        <translation>indicated efficiency above 100 %</translation>
    </message>
    <message>
        <source>работа тактов больше нуля без подведённой теплоты</source>
        <translation>gross work above zero with no heat added</translation>
    </message>
    <message>
        <source>работа за цикл больше нуля без подведённой теплоты</source>
        <translation>net indicated work above zero with no heat added</translation>
    </message>
</context>
<context>
    <name>TCycleDiagram</name>
    <message>
        <source>Объём V, л</source>
        <translation>Volume V, L</translation>
    </message>
    <message>
        <source>Давление P, атм</source>
        <translation>Pressure p, atm</translation>
    </message>
    <message>
        <source>идеальный цикл Отто</source>
        <translation>ideal Otto cycle</translation>
    </message>
    <message>
        <source>по часовой стрелке (+)</source>
        <translation>clockwise (+)</translation>
    </message>
    <message>
        <source>против часовой (−)</source>
        <translation>counter-clockwise (−)</translation>
    </message>
</context>
<context>
    <name>TCycleWindow</name>
    <message>
        <source>Закреплён цикл %1: %2</source>
        <translation>Pinned cycle %1: %2</translation>
    </message>
    <message>
        <source>Цикл откреплён, закреплённых циклов: %1</source>
        <translation>Cycle unpinned; pinned cycles: %1</translation>
    </message>
    <message>
        <source>Диаграмма цикла</source>
        <translation>Cycle diagram</translation>
    </message>
    <message>
        <source>Идеальный цикл Отто (пунктир)</source>
        <translation>Ideal Otto cycle (dashed)</translation>
    </message>
    <message>
        <source>Диаграмма цикла (F9)</source>
        <translation>Cycle diagram (F9)</translation>
    </message>
    <message>
        <source>Давление в атмосферах в зависимости от объёма в литрах за весь цикл двигателя, по тактам, с работой газа и насосными потерями</source>
        <translation>Pressure in atmospheres against volume in litres over a whole engine cycle, stroke by stroke, with the work done by the gas and the pumping loss</translation>
    </message>
    <message>
        <source>Открывает окно с полной PV-диаграммой цикла и балансом энергии (F9)</source>
        <translation>Opens the window with the full PV diagram of the cycle and its energy balance (F9)</translation>
    </message>
    <message>
        <source>&amp;Диаграмма цикла</source>
        <translation>&amp;Cycle diagram</translation>
    </message>
    <message>
        <source>Та же степень сжатия, тот же заряд в начале сжатия и та же подведённая теплота</source>
        <translation>The same compression ratio, the same charge at the start of compression and the same heat added</translation>
    </message>
    <message>
        <source>Показывает поверх петли двигателя идеальный цикл Отто пунктиром: та же степень сжатия, тот же заряд в начале сжатия и та же подведённая теплота</source>
        <translation>Shows the ideal Otto cycle as a dashed line over the engine’s loop: the same compression ratio, the same charge at the start of compression and the same heat added</translation>
    </message>
    <message>
        <source>ε = %1, Д = %2 %, Г = %3 %, %4, %5</source>
        <translation>ε = %1, A = %2 %, Th = %3 %, %4, %5</translation>
    </message>
    <message>
        <source>&amp;Закрепить цикл</source>
        <translation>&amp;Pin cycle</translation>
    </message>
    <message>
        <source>Закрепить цикл</source>
        <translation>Pin cycle</translation>
    </message>
    <message>
        <source>Оставляет последний полный цикл на диаграмме и в таблице баланса для сравнения, до четырёх циклов</source>
        <translation>Keeps the last complete cycle on the diagram and in the balance table for comparison, up to four cycles</translation>
    </message>
    <message>
        <source>&amp;Открепить</source>
        <translation>&amp;Unpin</translation>
    </message>
    <message>
        <source>Открепить</source>
        <translation>Unpin</translation>
    </message>
    <message>
        <source>Убирает один закреплённый цикл или все</source>
        <translation>Removes one pinned cycle or all of them</translation>
    </message>
    <message>
        <source>Открепить %1: %2</source>
        <translation>Unpin %1: %2</translation>
    </message>
    <message>
        <source>Открепить все</source>
        <translation>Unpin all</translation>
    </message>
</context>
<context>
    <name>TGraphForm</name>
    <message>
        <source>%1: точек нет</source>
        <translation>%1: no points</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>GraphForm</source>
        <translation>Efficiency charts</translation>
    </message>
    <message>
        <source>КПД</source>
        <translation>Efficiency</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>КПД()</source>
        <translation>Efficiency, %</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>КПД-сжатие</source>
        <translation>Efficiency vs. compression</translation>
    </message>
    <message>
        <source>КПД-детонация</source>
        <translation>Efficiency vs. ignition advance</translation>
    </message>
    <message>
        <source>Вид графика</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Выбор графика: КПД или температура</source>
        <translation>Chooses the chart: efficiency or temperature</translation>
    </message>
    <message>
        <source>Прокрутить влево</source>
        <translation>Scroll left</translation>
    </message>
    <message>
        <source>Прокрутить вправо</source>
        <translation>Scroll right</translation>
    </message>
    <message>
        <source>Строит КПД при степени сжатия от 3 до 10</source>
        <translation>Plots the efficiency for compression ratios from 3 to 10</translation>
    </message>
    <message>
        <source>Строит КПД при опережении зажигания от 0 до 100 %</source>
        <translation>Plots the efficiency for ignition advances from 0 % to 100 %</translation>
    </message>
    <message>
        <source>График КПД</source>
        <translation>Efficiency chart</translation>
    </message>
    <message>
        <source>Температура газа, К</source>
        <translation>Gas temperature, K</translation>
    </message>
    <message>
        <source>%1 К</source>
        <translation>%1 K</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>при %1 — %2</source>
        <translation>at %1 — %2</translation>
    </message>
    <message>
        <source>График температуры</source>
        <translation>Temperature chart</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Отметка «%1», настройка главного окна: %2, %3</source>
        <translation>The &quot;%1&quot; mark, the main window&apos;s setting: %2, %3</translation>
    </message>
    <message>
        <source>Развёртка %1</source>
        <translation>Sweep %1</translation>
    </message>
</context>
<context>
    <name>TGraphInstrument</name>
    <message>
        <source>Идеальный цикл Отто</source>
        <translation>Ideal Otto cycle</translation>
    </message>
    <message>
        <source>Сохранить PNG…</source>
        <translation>Save PNG…</translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Пиковая температура – наибольшая температура газа после любого шага цикла и при входе в такт рабочего хода после сгорания. Температура в начале выпуска – температура газа при входе в такт выпуска. Для заглохшего двигателя показаны температуры, достигнутые до остановки. Идеальный цикл Отто: КПД = 1 − r^(−2/3) для идеального одноатомного газа (γ = 5/3); на графике опережения – при той степени сжатия, при которой сделана развёртка (она написана под графиком). Идеальный цикл с подводом теплоты при искре – цикл Отто со степенью сжатия r′ = V_max / V_искры: газ сжат до искры только в r′ раз.</source>
        <translation>Peak temperature: the highest gas temperature after any step of the cycle and on entering the power stroke after combustion. Temperature at the start of exhaust: the gas temperature on entering the exhaust stroke. For an engine that stalled, the temperatures reached before it stopped are shown. Ideal Otto cycle: efficiency = 1 − r^(−2/3) for an ideal monatomic gas (γ = 5/3); on the ignition advance chart, at the compression ratio the sweep was made at (written under the chart). The ideal cycle with heat added at the spark is an Otto cycle of ratio r′ = V_max / V_spark: before the spark the gas is compressed only r′ times.</translation>
    </message>
    <message>
        <source>Пиковая, К</source>
        <translation>Peak, K</translation>
    </message>
    <message>
        <source>Начало выпуска, К</source>
        <translation>Start of exhaust, K</translation>
    </message>
    <message>
        <source>сейчас</source>
        <translation>now</translation>
    </message>
    <message>
        <source>Степень сжатия</source>
        <translation>Compression ratio</translation>
    </message>
    <message>
        <source>Опережение зажигания, % хода поршня</source>
        <translation>Ignition advance, % of piston stroke</translation>
    </message>
    <message>
        <source>Температура газа, К</source>
        <translation>Gas temperature, K</translation>
    </message>
    <message>
        <source>КПД, %</source>
        <translation>Efficiency, %</translation>
    </message>
    <message>
        <source>Степень сжатия: %1</source>
        <translation>Compression ratio: %1</translation>
    </message>
    <message>
        <source>Опережение зажигания: %1</source>
        <translation>Ignition advance: %1</translation>
    </message>
    <message>
        <source>КПД: %1 %</source>
        <translation>Efficiency: %1 %</translation>
    </message>
    <message>
        <source>(двигатель заглох)</source>
        <translation>(engine stalled)</translation>
    </message>
    <message>
        <source>Идеальный цикл Отто: %1 %</source>
        <translation>Ideal Otto cycle: %1 %</translation>
    </message>
    <message>
        <source>Пиковая температура: %1 К</source>
        <translation>Peak temperature: %1 K</translation>
    </message>
    <message>
        <source>Температура в начале выпуска: %1 К</source>
        <translation>Temperature at the start of exhaust: %1 K</translation>
    </message>
    <message>
        <source>Шагов двигателя: %1</source>
        <translation>Engine steps: %1</translation>
    </message>
    <message>
        <source>Показывает рядом с КПД модели КПД идеального цикла Отто</source>
        <translation>Shows the efficiency of the ideal Otto cycle beside the model’s efficiency</translation>
    </message>
    <message>
        <source>Сохраняет график в файл PNG</source>
        <translation>Saves the chart as a PNG image</translation>
    </message>
    <message>
        <source>Сохраняет точки графика в таблицу CSV</source>
        <translation>Saves the chart’s points as a CSV table</translation>
    </message>
    <message>
        <source>Копировать график</source>
        <translation>Copy the chart</translation>
    </message>
    <message>
        <source>Копирует в буфер обмена рисунок графика и таблицу его точек</source>
        <translation>Copies the chart’s picture and the table of its points to the clipboard</translation>
    </message>
    <message>
        <source>КПД идеального цикла: 1&amp;nbsp;−&amp;nbsp;r&lt;sup&gt;−0,4&lt;/sup&gt;, γ&amp;nbsp;=&amp;nbsp;1,4, как у воздуха, выбранного в меню «Газ»</source>
        <translation>Ideal cycle efficiency: 1&amp;nbsp;−&amp;nbsp;r&lt;sup&gt;−0.4&lt;/sup&gt;, γ&amp;nbsp;=&amp;nbsp;1.4, as for the air chosen in the “Gas” menu</translation>
    </message>
    <message>
        <source>Пиковая температура – наибольшая температура газа после любого шага цикла и при входе в такт рабочего хода после сгорания. Температура в начале выпуска – температура газа при входе в такт выпуска. Для заглохшего двигателя показаны температуры, достигнутые до остановки. Идеальный цикл Отто: КПД = 1 − r^(−0,4) для воздуха (γ = 1,4); на графике опережения – при той степени сжатия, при которой сделана развёртка (она написана под графиком). Идеальный цикл с подводом теплоты при искре – цикл Отто со степенью сжатия r′ = V_max / V_искры: газ сжат до искры только в r′ раз.</source>
        <translation>Peak temperature: the highest gas temperature after any step of the cycle and on entering the power stroke after combustion. Temperature at the start of exhaust: the gas temperature on entering the exhaust stroke. For an engine that stalled, the temperatures reached before it stopped are shown. Ideal Otto cycle: efficiency = 1 − r^(−0.4) for air (γ = 1.4); on the ignition advance chart, at the compression ratio the sweep was made at (written under the chart). The ideal cycle with heat added at the spark is an Otto cycle of ratio r′ = V_max / V_spark: before the spark the gas is compressed only r′ times.</translation>
    </message>
    <message>
        <source>КПД идеального цикла: 1&amp;nbsp;−&amp;nbsp;r&lt;sup&gt;−2/3&lt;/sup&gt;, γ&amp;nbsp;=&amp;nbsp;5/3, как у идеального одноатомного газа модели; у смеси в двигателе γ&amp;nbsp;≈&amp;nbsp;1,4 (меню «Газ → Воздух»)</source>
        <translation>Ideal cycle efficiency: 1&amp;nbsp;−&amp;nbsp;r&lt;sup&gt;−2/3&lt;/sup&gt;, γ&amp;nbsp;=&amp;nbsp;5/3, as for the model’s ideal monatomic gas; the mixture in an engine has γ&amp;nbsp;≈&amp;nbsp;1.4 (menu “Gas → Air”)</translation>
    </message>
    <message>
        <source>КПД идеального цикла: 1 минус r в степени минус 0,4; гамма равна 1,4, как у воздуха, выбранного в меню «Газ»</source>
        <translation>Ideal cycle efficiency: 1 minus r to the power minus 0.4; gamma is 1.4, as for the air chosen in the “Gas” menu</translation>
    </message>
    <message>
        <source>КПД идеального цикла: 1 минус r в степени минус две третьих; гамма равна пяти третьим, как у идеального одноатомного газа модели; у смеси в двигателе гамма около 1,4 (меню «Газ», пункт «Воздух»)</source>
        <translation>Ideal cycle efficiency: 1 minus r to the power minus two thirds; gamma is five thirds, as for the model’s ideal monatomic gas; the mixture in an engine has gamma about 1.4 (the “Gas” menu, “Air”)</translation>
    </message>
    <message>
        <source>Искра за %1° поворота вала до верхней мёртвой точки</source>
        <translation>Spark %1° of crank rotation before top dead centre</translation>
    </message>
    <message>
        <source>Идеальный цикл с подводом теплоты при искре</source>
        <translation>Ideal cycle with heat added at the spark</translation>
    </message>
    <message>
        <source>Идеальный цикл с подводом теплоты при искре: %1 %</source>
        <translation>Ideal cycle with heat added at the spark: %1 %</translation>
    </message>
    <message>
        <source>Развёртка при текущих настройках</source>
        <translation>Sweep at the current settings</translation>
    </message>
    <message>
        <source>&amp;Развёртка при текущих настройках</source>
        <translation>&amp;Sweep at the current settings</translation>
    </message>
    <message>
        <source>График опережения строится при степени сжатия и акселераторе главного окна, график сжатия – при его опережении и акселераторе; без отметки – при ε = 6, Д = 0 %, Г = 100 %</source>
        <translation>The ignition advance chart is made at the main window’s compression ratio and throttle, the compression chart at its advance and throttle; unchecked, at ε = 6, A = 0 %, Th = 100 %</translation>
    </message>
    <message>
        <source>при ε = %1, Г = %2 %</source>
        <translation>at ε = %1, Th = %2 %</translation>
    </message>
    <message>
        <source>при Д = %1 %, Г = %2 %</source>
        <translation>at A = %1 %, Th = %2 %</translation>
    </message>
    <message>
        <source>сейчас: ε = %1, Д = %2 %, Г = %3 % — не на этой кривой</source>
        <translation>now: ε = %1, A = %2 %, Th = %3 % — not on this curve</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Как пользоваться симулятором</source>
        <translation>How to use the simulator</translation>
    </message>
    <message>
        <source>&lt;p&gt;Страница справки не найдена.&lt;/p&gt;</source>
        <translation>&lt;p&gt;The help page was not found.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Разделы справки</source>
        <translation>Help sections</translation>
    </message>
    <message>
        <source>Заголовки страницы; Enter переводит курсор в начало раздела</source>
        <translation>The page&apos;s headings; Enter moves the caret to the start of the section</translation>
    </message>
    <message>
        <source>Текст справки</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>%1 или %2</source>
        <comment>the last of the zoom steps</comment>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>Граница между разделами и текстом</source>
        <translation>The border between the sections and the text</translation>
    </message>
    <message>
        <source>Прокрутка текста справки</source>
        <translation>Help text scrolling</translation>
    </message>
    <message>
        <source>Прокрутка разделов</source>
        <translation>Sections scrolling</translation>
    </message>
    <message>
        <source>в степени</source>
        <translation>to the power</translation>
    </message>
    <message>
        <source>минус</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>на</source>
        <translation>times</translation>
    </message>
    <message>
        <source>две третьих</source>
        <translation>two thirds</translation>
    </message>
    <message>
        <source>пять третьих</source>
        <translation>five thirds</translation>
    </message>
    <message>
        <source>одна третья</source>
        <translation>one third</translation>
    </message>
</context>
<context>
    <name>TJournalPlot</name>
    <message>
        <source>По горизонтали:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source>По вертикали:</source>
        <translation>Vertical:</translation>
    </message>
    <message>
        <source>Столбец по горизонтали</source>
        <translation>Horizontal column</translation>
    </message>
    <message>
        <source>Столбец по вертикали</source>
        <translation>Vertical column</translation>
    </message>
    <message>
        <source>Циклы</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>Отмеченные циклы</source>
        <translation>Marked cycles</translation>
    </message>
    <message>
        <source>Идеальный цикл Отто</source>
        <translation>Ideal Otto cycle</translation>
    </message>
    <message>
        <source>Идеальный цикл Отто, %1</source>
        <translation>Ideal Otto cycle, %1</translation>
    </message>
    <message>
        <source>График журнала</source>
        <translation>Journal plot</translation>
    </message>
    <message>
        <source>По горизонтали: %1; по вертикали: %2</source>
        <translation>Horizontal: %1; vertical: %2</translation>
    </message>
    <message>
        <source>; точек нет</source>
        <translation>; no points</translation>
    </message>
    <message>
        <source>; точек: %1, из них отмеченных: %2</source>
        <translation>; points: %1, marked: %2</translation>
    </message>
    <message>
        <source>при %1 — %2</source>
        <translation>at %1 — %2</translation>
    </message>
    <message>
        <source>, и ещё %1 отмеченных</source>
        <translation>, and %1 more marked</translation>
    </message>
    <message>
        <source>; пунктиром идеальный цикл Отто: %1</source>
        <translation>; dashed: the ideal Otto cycle: %1</translation>
    </message>
</context>
<context>
    <name>TJournalTableAccess</name>
    <message>
        <source>%1: нет</source>
        <translation>%1: none</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>TJournalWindow</name>
    <message>
        <source>Сохранить журнал циклов</source>
        <translation>Save the cycle journal</translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>одноатомный газ</source>
        <translation>monatomic gas</translation>
    </message>
    <message>
        <source>%1, %2; ε = %3, «Д» = %4 %, «Г» = %5 %</source>
        <translation>%1, %2; ε = %3, “A” = %4 %, “Th” = %5 %</translation>
    </message>
    <message>
        <source>Журнал циклов</source>
        <translation>Cycle journal</translation>
    </message>
    <message>
        <source>Отмеченные циклы</source>
        <translation>Marked cycles</translation>
    </message>
    <message>
        <source>Все циклы</source>
        <translation>All cycles</translation>
    </message>
    <message>
        <source>Сохранить журнал циклов в PDF</source>
        <translation>Save the cycle journal as PDF</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Записывать циклы</source>
        <translation>Record cycles</translation>
    </message>
    <message>
        <source>Заметка к циклу %1</source>
        <translation>Note on cycle %1</translation>
    </message>
    <message>
        <source>Enter записывает заметку, Esc отменяет правку</source>
        <translation>Enter keeps the note, Esc gives up the change</translation>
    </message>
    <message>
        <source>Снимите флажок, чтобы циклы не добавлялись в журнал</source>
        <translation>Clear the check box to stop adding cycles to the journal</translation>
    </message>
    <message>
        <source>Удалить строки</source>
        <translation>Delete rows</translation>
    </message>
    <message>
        <source>Очистить журнал</source>
        <translation>Clear journal</translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Сохранить PDF…</source>
        <translation>Save PDF…</translation>
    </message>
    <message>
        <source>Одна строка на каждый полный цикл двигателя; в столбце «Заметка» можно написать пометку, отмеченные строки выделены</source>
        <translation>One row for every complete cycle of the engine; a note can be written in the “Note” column, and marked rows are highlighted</translation>
    </message>
    <message>
        <source>&amp;Журнал циклов</source>
        <translation>Cycle &amp;journal</translation>
    </message>
    <message>
        <source>Журнал «%1» уже ведёт другая запущенная копия программы; эта копия ведёт свой журнал в файле «%2» в той же папке.</source>
        <translation>The journal “%1” is kept by another running copy of the program; this copy keeps its own journal in the file “%2” in the same folder.</translation>
    </message>
    <message>
        <source>Журнал загружается: %p %</source>
        <translation>Loading the journal: %p %</translation>
    </message>
    <message>
        <source>Загрузка журнала циклов</source>
        <translation>Loading the cycle journal</translation>
    </message>
    <message>
        <source>Файл журнала циклов «%1» повреждён.</source>
        <translation>The cycle journal file “%1” is damaged.</translation>
    </message>
    <message>
        <source>Файл журнала циклов «%1» — не обычный файл (канал, устройство или папка).</source>
        <translation>The cycle journal file “%1” is not a regular file (a pipe, a device or a folder).</translation>
    </message>
    <message>
        <source>Файл журнала циклов «%1» слишком велик для журнала.</source>
        <translation>The cycle journal file “%1” is too large for a journal.</translation>
    </message>
    <message>
        <source>Файл журнала циклов «%1» не удалось прочитать.</source>
        <translation>The cycle journal file “%1” could not be read.</translation>
    </message>
    <message>
        <source>Журнал начат заново; прежний файл не удалось переместить, он оставлен как есть, а строки этого запуска остаются только в окне.</source>
        <translation>The journal starts empty; the old file could not be moved, so it is left as it is, and the rows of this run stay in the window only.</translation>
    </message>
    <message>
        <source>Журнал начат заново, прежний файл сохранён рядом как «%1».</source>
        <translation>The journal starts empty, and the old file is kept beside it as “%1”.</translation>
    </message>
    <message>
        <source>Файл журнала циклов «%1» был перемещён или удалён, пока программа работала: все строки журнала записаны в него заново.</source>
        <translation>The cycle journal file “%1” was moved or deleted while the program ran: every row of the journal has been written to it again.</translation>
    </message>
    <message>
        <source>Файл, оказавшийся на его месте, сохранён рядом как «%1».</source>
        <translation>The file found in its place is kept beside it as “%1”.</translation>
    </message>
    <message>
        <source>Очистить журнал циклов? Все его строки будут удалены.</source>
        <translation>Clear the cycle journal? All its rows will be deleted.</translation>
    </message>
    <message>
        <source>Цикл</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Рабочее тело</source>
        <translation>Working gas</translation>
    </message>
    <message>
        <source>Степень сжатия ε</source>
        <translation>Compression ratio ε</translation>
    </message>
    <message>
        <source>Опережение «Д», %</source>
        <translation>Advance “A”, %</translation>
    </message>
    <message>
        <source>Акселератор «Г», %</source>
        <translation>Throttle “Th”, %</translation>
    </message>
    <message>
        <source>Скорость «С», шаг/кадр</source>
        <translation>Speed “S”, steps/frame</translation>
    </message>
    <message>
        <source>Detonate</source>
        <translation>Ignite</translation>
    </message>
    <message>
        <source>Менялись настройки</source>
        <translation>Settings changed</translation>
    </message>
    <message>
        <source>Шагов</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Период, мс</source>
        <translation>Period, ms</translation>
    </message>
    <message>
        <source>Подведённая теплота, Дж</source>
        <translation>Heat added, J</translation>
    </message>
    <message>
        <source>Работа сжатия, Дж</source>
        <translation>Compression work, J</translation>
    </message>
    <message>
        <source>Работа расширения, Дж</source>
        <translation>Expansion work, J</translation>
    </message>
    <message>
        <source>Работа тактов, Дж</source>
        <translation>Stroke work, J</translation>
    </message>
    <message>
        <source>Работа за цикл Σp·ΔV, Дж</source>
        <translation>Work per cycle Σp·ΔV, J</translation>
    </message>
    <message>
        <source>Насосная работа, Дж</source>
        <translation>Pumping work, J</translation>
    </message>
    <message>
        <source>КПД модели, %</source>
        <translation>Model efficiency, %</translation>
    </message>
    <message>
        <source>КПД по тактам, %</source>
        <translation>Stroke efficiency, %</translation>
    </message>
    <message>
        <source>Индикаторный КПД, %</source>
        <translation>Indicated efficiency, %</translation>
    </message>
    <message>
        <source>КПД цикла Отто, %</source>
        <translation>Otto cycle efficiency, %</translation>
    </message>
    <message>
        <source>Индикаторный КПД стенда, %</source>
        <translation>Bench indicated efficiency, %</translation>
    </message>
    <message>
        <source>Эффективный КПД, %</source>
        <translation>Brake efficiency, %</translation>
    </message>
    <message>
        <source>Теплота в стенки, Дж</source>
        <translation>Heat to the walls, J</translation>
    </message>
    <message>
        <source>Работа трения, Дж</source>
        <translation>Friction work, J</translation>
    </message>
    <message>
        <source>Работа на тормозе, Дж</source>
        <translation>Brake work, J</translation>
    </message>
    <message>
        <source>Крутящий момент, Н·м</source>
        <translation>Torque, N·m</translation>
    </message>
    <message>
        <source>Мощность, кВт</source>
        <translation>Power, kW</translation>
    </message>
    <message>
        <source>Удельный расход топлива, г/(кВт·ч)</source>
        <translation>Specific fuel consumption, g/kWh</translation>
    </message>
    <message>
        <source>Среднее индикаторное давление, бар</source>
        <translation>Indicated mean effective pressure, bar</translation>
    </message>
    <message>
        <source>Среднее эффективное давление, бар</source>
        <translation>Brake mean effective pressure, bar</translation>
    </message>
    <message>
        <source>Давление трения, бар</source>
        <translation>Friction mean effective pressure, bar</translation>
    </message>
    <message>
        <source>Давление насосных потерь, бар</source>
        <translation>Pumping mean effective pressure, bar</translation>
    </message>
    <message>
        <source>Сгорело 10 %, ° после ВМТ</source>
        <translation>10 % burned, ° after TDC</translation>
    </message>
    <message>
        <source>Сгорело 50 %, ° после ВМТ</source>
        <translation>50 % burned, ° after TDC</translation>
    </message>
    <message>
        <source>Сгорело 90 %, ° после ВМТ</source>
        <translation>90 % burned, ° after TDC</translation>
    </message>
    <message>
        <source>Частота вращения, об/мин</source>
        <translation>Speed, rpm</translation>
    </message>
    <message>
        <source>Длительность сгорания, °</source>
        <translation>Burn duration, °</translation>
    </message>
    <message>
        <source>Опережение зажигания, ° до ВМТ</source>
        <translation>Spark advance, ° before TDC</translation>
    </message>
    <message>
        <source>Давление на впуске, атм</source>
        <translation>Intake pressure, atm</translation>
    </message>
    <message>
        <source>Наибольшая температура, К</source>
        <translation>Peak temperature, K</translation>
    </message>
    <message>
        <source>Наибольшее давление, атм</source>
        <translation>Peak pressure, atm</translation>
    </message>
    <message>
        <source>%1 — заглох бы</source>
        <translation>%1 — would stall</translation>
    </message>
    <message>
        <source>Работа за цикл Σp·ΔV отрицательна: коленвал не окупает впуск и выпуск, и настоящий двигатель здесь заглох бы. Модель без трения и нагрузки крутится дальше.</source>
        <translation>The net indicated work Σp·ΔV is negative: the crank does not pay for intake and exhaust, and a real engine would stall here. The model, with no friction or load, runs on.</translation>
    </message>
    <message>
        <source>Температура выпуска, К</source>
        <translation>Exhaust temperature, K</translation>
    </message>
    <message>
        <source>Заметка</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Запуск %1</source>
        <translation>Start %1</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Строки остаются в окне и будут записаны, когда запись снова станет возможна; программа продолжает работу.</source>
        <translation>The rows stay in the window and will be written once writing is possible again; the program carries on.</translation>
    </message>
    <message>
        <source>Журнал циклов (Ctrl+J)</source>
        <translation>Cycle journal (Ctrl+J)</translation>
    </message>
    <message>
        <source>Открывает журнал: по строке на каждый полный цикл двигателя, с графиком (Ctrl+J)</source>
        <translation>Opens the journal: one row for every complete cycle of the engine, with a plot (Ctrl+J)</translation>
    </message>
    <message>
        <source>Граница между таблицей и графиком</source>
        <translation>The border between the table and the plot</translation>
    </message>
    <message>
        <source>модель «%1»</source>
        <translation>model “%1”</translation>
    </message>
</context>
<context>
    <name>TLabActions</name>
    <message>
        <source>&amp;Лабораторная работа</source>
        <translation>La&amp;b work</translation>
    </message>
    <message>
        <source>&amp;Открыть лабораторную…</source>
        <translation>&amp;Open a lab work…</translation>
    </message>
    <message>
        <source>Лабораторная работа</source>
        <translation>Lab work</translation>
    </message>
    <message>
        <source>Лабораторные работы (*.carb-lab)</source>
        <translation>Lab works (*.carb-lab)</translation>
    </message>
    <message>
        <source>Открыть лабораторную работу</source>
        <translation>Open a lab work</translation>
    </message>
</context>
<context>
    <name>TLabCheck</name>
    <message>
        <source>«Уточнённая»</source>
        <translation>“Refined”</translation>
    </message>
    <message>
        <source>«Как задано»</source>
        <translation>“As specified”</translation>
    </message>
    <message>
        <source>«Моторный стенд»</source>
        <translation>“Test bench”</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>об/мин</source>
        <translation>rpm</translation>
    </message>
    <message>
        <source>наибольший КПД пришёлся на край ваших строк: отметьте строки и при меньшем, и при большем опережении, чтобы максимум оказался между ними</source>
        <translation>the highest efficiency fell at an end of your rows: mark rows at both a smaller and a larger advance, so that the peak lies between them</translation>
    </message>
    <message>
        <source>воздух</source>
        <translation>air</translation>
    </message>
    <message>
        <source>одноатомный газ</source>
        <translation>monatomic gas</translation>
    </message>
    <message>
        <source>Д</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Г</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>ваш цикл снят при %1 = %2, а задание просит %3</source>
        <translation>your cycle was taken at %1 = %2, and the task asks for %3</translation>
    </message>
    <message>
        <source>верно: %1, модель даёт %2 (допуск ± %3)</source>
        <translation>right: %1, the model gives %2 (tolerance ± %3)</translation>
    </message>
    <message>
        <source>нет отмеченного цикла для этого пункта: отметьте его в журнале или закрепите на диаграмме цикла</source>
        <translation>no cycle is marked for this point: select it in the journal or pin it in the cycle diagram</translation>
    </message>
    <message>
        <source>ваш цикл снят в модели %1, а задание просит %2</source>
        <translation>your cycle was taken in the %1 model, and the task asks for %2</translation>
    </message>
    <message>
        <source>ваш цикл снят на рабочем теле «%1», а задание просит «%2»</source>
        <translation>your cycle was taken with “%1” as the working gas, and the task asks for “%2”</translation>
    </message>
    <message>
        <source>в этом цикле менялись настройки: отметьте цикл, снятый целиком при одних настройках</source>
        <translation>the settings changed within this cycle: mark a cycle taken whole at one setting</translation>
    </message>
    <message>
        <source>этот цикл не даёт нужной величины</source>
        <translation>this cycle does not give the figure asked for</translation>
    </message>
    <message>
        <source>ваш цикл даёт %1, а модель при этих настройках — %2 (допуск ± %3)</source>
        <translation>your cycle gives %1, and the model at these settings %2 (tolerance ± %3)</translation>
    </message>
    <message>
        <source>Дж</source>
        <translation>J</translation>
    </message>
    <message>
        <source>К</source>
        <translation>K</translation>
    </message>
    <message>
        <source>мс</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>атм</source>
        <translation>atm</translation>
    </message>
</context>
<context>
    <name>TLabPanel</name>
    <message>
        <source>Вид &amp;учителя: ожидаемые значения и ответы</source>
        <translation>&amp;Teacher’s view: expected values and answers</translation>
    </message>
    <message>
        <source>&amp;Далее</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Назад</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Предсказ&amp;ание:</source>
        <translation>Pre&amp;diction:</translation>
    </message>
    <message>
        <source>(весь файл)</source>
        <translation>(the whole file)</translation>
    </message>
    <message>
        <source>«%1» — не лабораторная работа: строка %2, поле «%3»: %4</source>
        <translation>“%1” is not a lab work: line %2, field “%3”: %4</translation>
    </message>
    <message>
        <source>ε = %1, Д = %2 %, Г = %3 %</source>
        <translation>ε = %1, A = %2 %, Th = %3 %</translation>
    </message>
    <message>
        <source>Верный выбор: %1</source>
        <translation>The right choice: %1</translation>
    </message>
    <message>
        <source>Вопрос %1. %2</source>
        <translation>Question %1. %2</translation>
    </message>
    <message>
        <source>Вывод: %1</source>
        <translation>Conclusion: %1</translation>
    </message>
    <message>
        <source>Вывод:</source>
        <translation>Conclusion:</translation>
    </message>
    <message>
        <source>(нет вывода)</source>
        <translation>(no conclusion)</translation>
    </message>
    <message>
        <source>Ваш вывод:</source>
        <translation>Your conclusion:</translation>
    </message>
    <message>
        <source>Ваш вывод</source>
        <translation>Your conclusion</translation>
    </message>
    <message>
        <source>Измерение: «%1» выделенных строк журнала, при %2.</source>
        <translation>Measurement: “%1” of the rows selected in the journal, at %2.</translation>
    </message>
    <message>
        <source>Измерение: «%1» той из выделенных строк журнала, где эффективный КПД наибольший, на стенде: %2.</source>
        <translation>Measurement: “%1” of the selected journal row of the highest brake efficiency, on the bench: %2.</translation>
    </message>
    <message>
        <source>«Моторный стенд», %1 об/мин, горение %2°, ε = %3, Г = %4 атм</source>
        <translation>“Test bench”, %1 rpm, a %2° burn, ε = %3, Th = %4 atm</translation>
    </message>
    <message>
        <source>Измерение: «%1» закреплённых циклов диаграммы цикла, при %2.</source>
        <translation>Measurement: “%1” of the cycles pinned in the cycle diagram, at %2.</translation>
    </message>
    <message>
        <source>Лабораторная работа</source>
        <translation>Lab work</translation>
    </message>
    <message>
        <source>Справка: %1</source>
        <translation>Help: %1</translation>
    </message>
    <message>
        <source>Разделы справки к теории</source>
        <translation>The help's sections on the theory</translation>
    </message>
    <message>
        <source>Предсказание к шагу %1, %2</source>
        <translation>Prediction for step %1, %2</translation>
    </message>
    <message>
        <source>Предсказание к шагу %1</source>
        <translation>Prediction for step %1</translation>
    </message>
    <message>
        <source>Лабораторная работа не открыта</source>
        <translation>No lab work is open</translation>
    </message>
    <message>
        <source>Выберите её в меню «Вид → Лабораторная работа».</source>
        <translation>Choose one in the menu “View → Lab work”.</translation>
    </message>
    <message>
        <source>Модель при %1: %2 %3 (допуск ± %4 %3)</source>
        <translation>The model at %1: %2 %3 (tolerance ± %4 %3)</translation>
    </message>
    <message>
        <source>Ответ %1: %2</source>
        <translation>Answer %1: %2</translation>
    </message>
    <message>
        <source>Прове&amp;рить измерение</source>
        <translation>&amp;Check the measurement</translation>
    </message>
    <message>
        <source>Пункт %1: %2</source>
        <translation>Point %1: %2</translation>
    </message>
    <message>
        <source>Результат проверки</source>
        <translation>The check’s result</translation>
    </message>
    <message>
        <source>Тенденция: %1</source>
        <translation>Trend: %1</translation>
    </message>
    <message>
        <source>Файл «%1» не открывается: %2</source>
        <translation>The file “%1” cannot be opened: %2</translation>
    </message>
    <message>
        <source>Цель: %1</source>
        <translation>Goal: %1</translation>
    </message>
    <message>
        <source>Шаг %1 из %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>не меняется</source>
        <translation>stays</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>падает</source>
        <translation>falls</translation>
    </message>
    <message>
        <source>растёт</source>
        <translation>rises</translation>
    </message>
    <message>
        <source>— выберите —</source>
        <translation>— choose —</translation>
    </message>
    <message>
        <source>Ученик</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Класс</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>&amp;Отчёт…</source>
        <translation>&amp;Report…</translation>
    </message>
    <message>
        <source>Сохранить в &amp;PDF…</source>
        <translation>Save as &amp;PDF…</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Печать отчёта</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>«Как задано»</source>
        <translation>“As specified”</translation>
    </message>
    <message>
        <source>«Уточнённая»</source>
        <translation>“Refined”</translation>
    </message>
    <message>
        <source>воздух</source>
        <translation>air</translation>
    </message>
    <message>
        <source>одноатомный газ</source>
        <translation>monatomic</translation>
    </message>
    <message>
        <source>Настройки: модель %1, рабочее тело — %2, ε = %3, опережение зажигания %4 %, акселератор %5 %, скорость симуляции %6.</source>
        <translation>Settings: model %1, working gas: %2, ε = %3, ignition advance %4 %, accelerator %5 %, simulation speed %6.</translation>
    </message>
    <message>
        <source>«Авто-С»</source>
        <translation>“Auto-S”</translation>
    </message>
    <message>
        <source>шаг %1</source>
        <translation>step %1</translation>
    </message>
    <message>
        <source>Шаг %1.</source>
        <translation>Step %1.</translation>
    </message>
    <message>
        <source>Предсказание: %1</source>
        <translation>Prediction: %1</translation>
    </message>
    <message>
        <source>Измерение не проверено.</source>
        <translation>The measurement was not checked.</translation>
    </message>
    <message>
        <source>Проверка пройдена:</source>
        <translation>The check passed:</translation>
    </message>
    <message>
        <source>Проверка не пройдена:</source>
        <translation>The check did not pass:</translation>
    </message>
    <message>
        <source>(нет ответа)</source>
        <translation>(no answer)</translation>
    </message>
    <message>
        <source>Ученик: %1 · класс: %2 · %3</source>
        <translation>Student: %1 · class: %2 · %3</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save the report</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Не удалось сохранить отчёт в файл «%1»: %2</source>
        <translation>Could not save the report to the file “%1”: %2</translation>
    </message>
</context>
<context>
    <name>TLanguageMenu</name>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
</context>
<context>
    <name>TLessonActions</name>
    <message>
        <source>&amp;Открыть урок…</source>
        <translation>&amp;Open lesson…</translation>
    </message>
    <message>
        <source>Со&amp;хранить урок…</source>
        <translation>Save &amp;lesson…</translation>
    </message>
    <message>
        <source>Уроки (*.carb-lesson);;Все файлы (*)</source>
        <translation>Lessons (*.carb-lesson);;All files (*)</translation>
    </message>
    <message>
        <source>Открыть урок</source>
        <translation>Open lesson</translation>
    </message>
    <message>
        <source>Сохранить урок</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>Файл урока «%1» не найден.</source>
        <translation>The lesson file “%1” was not found.</translation>
    </message>
    <message>
        <source>«%1» — не файл урока (папка, канал или устройство).</source>
        <translation>“%1” is not a lesson file (a folder, a pipe or a device).</translation>
    </message>
    <message>
        <source>Файл урока «%1» не удалось прочитать: %2.</source>
        <translation>The lesson file “%1” could not be read: %2.</translation>
    </message>
    <message>
        <source>Файл урока «%1» не открыт: язык «%2» не удалось загрузить.</source>
        <translation>The lesson file “%1” was not opened: the language “%2” could not be loaded.</translation>
    </message>
    <message>
        <source>Не удалось сохранить урок в файл «%1»: %2.</source>
        <translation>Could not save the lesson to the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Урок сохранён в файл «%1».</source>
        <translation>The lesson was saved to the file “%1”.</translation>
    </message>
    <message>
        <source>степень сжатия %1</source>
        <translation>compression ratio %1</translation>
    </message>
    <message>
        <source>опережение %1 %</source>
        <translation>advance %1 %</translation>
    </message>
    <message>
        <source>акселератор %1 %</source>
        <translation>throttle %1 %</translation>
    </message>
    <message>
        <source>опережение %1° до ВМТ</source>
        <translation>advance %1° before TDC</translation>
    </message>
    <message>
        <source>давление на впуске %1 атм</source>
        <translation>intake pressure %1 atm</translation>
    </message>
    <message>
        <source>скорость %1 шаг/кадр</source>
        <translation>speed %1 steps/frame</translation>
    </message>
    <message>
        <source>«Авто-С» включено</source>
        <translation>“Auto-S” on</translation>
    </message>
    <message>
        <source>«Авто-С» выключено</source>
        <translation>“Auto-S” off</translation>
    </message>
    <message>
        <source>масштаб %1 %</source>
        <translation>zoom %1 %</translation>
    </message>
    <message>
        <source>контрастные цвета</source>
        <translation>high-contrast colours</translation>
    </message>
    <message>
        <source>обычные цвета</source>
        <translation>normal colours</translation>
    </message>
    <message>
        <source>язык: %1</source>
        <translation>language: %1</translation>
    </message>
    <message>
        <source>раскладка «Урок»</source>
        <translation>layout “Lesson”</translation>
    </message>
    <message>
        <source>раскладка «Отдельные окна»</source>
        <translation>layout “Separate windows”</translation>
    </message>
    <message>
        <source>цикл</source>
        <translation>cycle</translation>
    </message>
    <message>
        <source>журнал</source>
        <translation>journal</translation>
    </message>
    <message>
        <source>справка</source>
        <translation>help</translation>
    </message>
    <message>
        <source>лабораторная работа</source>
        <translation>lab work</translation>
    </message>
    <message>
        <source>панели закрыты</source>
        <translation>panels closed</translation>
    </message>
    <message>
        <source>открыты: %1</source>
        <translation>open: %1</translation>
    </message>
    <message>
        <source>Урок «%1» открыт</source>
        <translation>Lesson “%1” opened</translation>
    </message>
    <message>
        <source>Урок открыт</source>
        <translation>Lesson opened</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Шагов двигателя по 0,5 мкс за кадр: %1</source>
        <translation>Engine steps of 0.5 µs per frame: %1</translation>
    </message>
    <message>
        <source>Опережение зажигания: %1 %</source>
        <translation>Ignition advance: %1 %</translation>
    </message>
    <message>
        <source>Опережение зажигания: %1° до ВМТ</source>
        <translation>Ignition advance: %1° before TDC</translation>
    </message>
    <message>
        <source>Давление на впуске: %1 атм</source>
        <translation>Intake pressure: %1 atm</translation>
    </message>
    <message>
        <source>Доля теплоты сгорания: %1 %</source>
        <translation>Fraction of the heat of combustion: %1 %</translation>
    </message>
    <message>
        <source>MainForm</source>
        <translation>Engine simulator</translation>
    </message>
    <message>
        <source>Detonate</source>
        <translation>Ignite</translation>
    </message>
    <message>
        <source>Скорость симуляции</source>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>Опережение детонации</source>
        <translation>Ignition advance</translation>
    </message>
    <message>
        <source>Опережение зажигания: 0–60° до ВМТ</source>
        <translation>Spark advance: 0–60° before top dead centre</translation>
    </message>
    <message>
        <source>Дроссель: давление на впуске 0,3–1 атм</source>
        <translation>Throttle: intake pressure 0.3–1 atm</translation>
    </message>
    <message>
        <source>Акселератор</source>
        <translation>Throttle</translation>
    </message>
    <message>
        <source>График PV</source>
        <translation>PV diagram</translation>
    </message>
    <message>
        <source>С</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Д</source>
        <translation>A</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Г</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>Авто-С</source>
        <translation>Auto-S</translation>
    </message>
    <message>
        <source>Цилиндр</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Цилиндр в разрезе с поршнем и пламенем, показания двигателя и графики положения поршня и температуры газа</source>
        <translation>Cut-away cylinder with the piston and the flame, the engine&apos;s readouts, and traces of the piston position and the gas temperature</translation>
    </message>
    <message>
        <source>Диаграмма давление — объём за последние 50 кадров</source>
        <translation>Pressure against volume over the last 50 frames</translation>
    </message>
    <message>
        <source>Detonate: поджечь смесь</source>
        <translation>Ignite the mixture</translation>
    </message>
    <message>
        <source>Поджигает смесь сразу; действует только в такте сжатия</source>
        <translation>Ignites the mixture at once; works only during the compression stroke</translation>
    </message>
    <message>
        <source>Опережение зажигания</source>
        <translation>Ignition advance</translation>
    </message>
    <message>
        <source>Авто-С: автоматическая скорость</source>
        <translation>Auto-S: automatic speed</translation>
    </message>
    <message>
        <source>Подбирает скорость симуляции так, чтобы цикл двигателя длился около 75 кадров</source>
        <translation>Sets the simulation speed so that one engine cycle lasts about 75 frames</translation>
    </message>
    <message>
        <source>Графики КПД</source>
        <translation>Efficiency charts</translation>
    </message>
    <message>
        <source>Открывает окно графиков КПД</source>
        <translation>Opens the efficiency charts window</translation>
    </message>
    <message>
        <source>Начало шкалы</source>
        <translation>Scale start</translation>
    </message>
    <message>
        <source>Конец шкалы</source>
        <translation>Scale end</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Впуск</source>
        <translation>Intake</translation>
    </message>
    <message>
        <source>Сжатие</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Работа</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Вывод</source>
        <translation>Exhaust</translation>
    </message>
    <message>
        <source>Синяя линия - поршень</source>
        <translation>Blue line: piston position</translation>
    </message>
    <message>
        <source>Алая линия - температура</source>
        <translation>Red line: gas temperature</translation>
    </message>
    <message>
        <source>FPS : </source>
        <translation>FPS: </translation>
    </message>
    <message>
        <source>T : </source>
        <translation>T, K: </translation>
    </message>
    <message>
        <source>Кол-во : </source>
        <translation>n, mol: </translation>
    </message>
    <message>
        <source>Скорость , об/с : </source>
        <translation>Cycles per second: </translation>
    </message>
    <message>
        <source>КПД , % : </source>
        <translation>Efficiency, %: </translation>
    </message>
    <message>
        <source>E,Дж : </source>
        <translation>E, J: </translation>
    </message>
    <message>
        <source>P,Атм : </source>
        <translation>p, atm: </translation>
    </message>
    <message>
        <source>V,Л : </source>
        <translation>V, L: </translation>
    </message>
</context>
<context>
    <name>TModelActions</name>
    <message>
        <source>&amp;Модель</source>
        <translation>&amp;Model</translation>
    </message>
    <message>
        <source>&amp;Как задано</source>
        <translation>&amp;As specified</translation>
    </message>
    <message>
        <source>&amp;Уточнённая</source>
        <translation>&amp;Refined</translation>
    </message>
    <message>
        <source>Моторный &amp;стенд</source>
        <translation>Test &amp;bench</translation>
    </message>
    <message>
        <source>&amp;Обороты стенда</source>
        <translation>Bench &amp;speed</translation>
    </message>
    <message>
        <source>&amp;Длительность сгорания</source>
        <translation>Burn &amp;duration</translation>
    </message>
    <message>
        <source>&amp;Части модели стенда</source>
        <translation>Bench &amp;parts</translation>
    </message>
    <message>
        <source>&amp;%1 об/мин</source>
        <translation>&amp;%1 rpm</translation>
    </message>
    <message>
        <source>&amp;%1° поворота вала</source>
        <translation>&amp;%1° of crank</translation>
    </message>
    <message>
        <source>Сгорание по &amp;Вибе</source>
        <translation>&amp;Wiebe burn</translation>
    </message>
    <message>
        <source>&amp;Теплоотдача в стенки (Вошни)</source>
        <translation>&amp;Heat to the walls (Woschni)</translation>
    </message>
    <message>
        <source>&amp;Дроссель на впуске</source>
        <translation>Intake &amp;throttle</translation>
    </message>
    <message>
        <source>Теплоёмкости &amp;газа от температуры</source>
        <translation>&amp;Gas properties by temperature</translation>
    </message>
    <message>
        <source>&amp;Остаточные газы и наполнение</source>
        <translation>&amp;Residual gas and volumetric efficiency</translation>
    </message>
    <message>
        <source>&amp;Неполнота сгорания</source>
        <translation>&amp;Combustion efficiency below one</translation>
    </message>
    <message>
        <source>Т&amp;рение (Чен — Флинн)</source>
        <translation>&amp;Friction (Chen–Flynn)</translation>
    </message>
    <message>
        <source>Модель: моторный стенд · %1 об/мин · сгорание %2°</source>
        <translation>Model: test bench · %1 rpm · burn %2°</translation>
    </message>
    <message>
        <source> · выключено: %1</source>
        <translation> · off: %1</translation>
    </message>
    <message>
        <source>Модель: стенд · %1 об/мин · %2°</source>
        <translation>Model: bench · %1 rpm · %2°</translation>
    </message>
    <message>
        <source> · выкл. частей: %1</source>
        <translation> · parts off: %1</translation>
    </message>
    <message>
        <source>&amp;Газ</source>
        <translation>&amp;Gas</translation>
    </message>
    <message>
        <source>&amp;Одноатомный (γ = 5/3)</source>
        <translation>&amp;Monatomic (γ = 5/3)</translation>
    </message>
    <message>
        <source>&amp;Воздух (γ = 1,4)</source>
        <translation>&amp;Air (γ = 1.4)</translation>
    </message>
</context>
<context>
    <name>TModelNotes</name>
    <message>
        <source>КПД выше идеального: ошибка явного шага по времени; точно — в модели «Уточнённая».</source>
        <translation>Efficiency above the ideal: an error of the explicit time step; the exact figure is in the “Refined” model.</translation>
    </message>
    <message>
        <source>Насосная работа: выпуск выталкивает газ, не дав ему сначала расшириться до 1 атм.</source>
        <translation>Pumping work: the exhaust pushes the gas out without first letting it expand to 1 atm.</translation>
    </message>
</context>
<context>
    <name>TProjectionActions</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Выйти из полноэкранного режима</source>
        <translation>Leave full screen</translation>
    </message>
    <message>
        <source>Сохранить снимок</source>
        <translation>Save snapshot</translation>
    </message>
    <message>
        <source>Сохранить снимок окна «%1»</source>
        <translation>Save a snapshot of the “%1” window</translation>
    </message>
    <message>
        <source>Изображения PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Записать данные</source>
        <translation>Record data</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source> — ● запись</source>
        <translation> — ● recording</translation>
    </message>
    <message>
        <source>Строки, записанные до этого, удалены вместе с файлом.</source>
        <translation>The rows written before then went with the file.</translation>
    </message>
    <message>
        <source>Строки, записанные до этого, сохранены.</source>
        <translation>The rows written before then are kept.</translation>
    </message>
    <message>
        <source>● запись</source>
        <translation>● rec</translation>
    </message>
    <message>
        <source>%1 % не помещается на экране: показано %2 %</source>
        <translation>%1 % does not fit on the screen: showing %2 %</translation>
    </message>
    <message>
        <source>&amp;Масштаб</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>&amp;Крупнее</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>&amp;Мельче</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>&amp;Обычный размер</source>
        <translation>&amp;Actual size</translation>
    </message>
    <message>
        <source>&amp;Во весь экран</source>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>&amp;Сохранить снимок…</source>
        <translation>&amp;Save snapshot…</translation>
    </message>
    <message>
        <source>&amp;Копировать снимок</source>
        <translation>&amp;Copy snapshot</translation>
    </message>
    <message>
        <source>&amp;Остановить запись</source>
        <translation>S&amp;top recording</translation>
    </message>
    <message>
        <source>&amp;Записать данные…</source>
        <translation>&amp;Record data…</translation>
    </message>
    <message>
        <source>&amp;Частота записи</source>
        <translation>Recording &amp;interval</translation>
    </message>
    <message>
        <source>Каждый &amp;шаг двигателя</source>
        <translation>Every engine &amp;step</translation>
    </message>
    <message>
        <source>Раз в &amp;кадр</source>
        <translation>Once per &amp;frame</translation>
    </message>
    <message>
        <source>Раз в &amp;цикл двигателя</source>
        <translation>Once per engine &amp;cycle</translation>
    </message>
    <message>
        <source>&amp;Контрастные цвета</source>
        <translation>&amp;High-contrast colours</translation>
    </message>
</context>
<context>
    <name>TReadoutAccess</name>
    <message>
        <source>&amp;Прочитать показания</source>
        <translation>&amp;Read the readouts</translation>
    </message>
    <message>
        <source>Прочитать показания двигателя вслух (Ctrl+I)</source>
        <translation>Read the engine readouts aloud (Ctrl+I)</translation>
    </message>
    <message>
        <source>Пауза. %1</source>
        <translation>Paused. %1</translation>
    </message>
    <message>
        <source>Сброс. %1</source>
        <translation>Reset. %1</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>До следующего такта</source>
        <translation>To the next stroke</translation>
    </message>
    <message>
        <source>температура %1</source>
        <translation>temperature %1</translation>
    </message>
    <message>
        <source>К</source>
        <translation>K</translation>
    </message>
    <message>
        <source>количество газа %1</source>
        <translation>amount of gas %1</translation>
    </message>
    <message>
        <source>моль</source>
        <translation>mol</translation>
    </message>
    <message>
        <source>скорость %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>об/с</source>
        <translation>cycles per second</translation>
    </message>
    <message>
        <source>КПД %1</source>
        <translation>efficiency %1</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>энергия %1</source>
        <translation>energy %1</translation>
    </message>
    <message>
        <source>Дж</source>
        <translation>J</translation>
    </message>
    <message>
        <source>давление %1</source>
        <translation>pressure %1</translation>
    </message>
    <message>
        <source>атм</source>
        <translation>atm</translation>
    </message>
    <message>
        <source>объём %1</source>
        <translation>volume %1</translation>
    </message>
    <message>
        <source>л</source>
        <translation>L</translation>
    </message>
    <message>
        <source>такт: %1</source>
        <translation>stroke: %1</translation>
    </message>
    <message>
        <source>пауза</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>сейчас %1, %2</source>
        <translation>now %1, %2</translation>
    </message>
    <message>
        <source>шкала выбирается за первый цикл; %1</source>
        <translation>the scale is set during the first cycle; %1</translation>
    </message>
    <message>
        <source>по горизонтали объём от 0 до %1 л, по вертикали давление от 0 до %2 атм; %3</source>
        <translation>volume from 0 to %1 L across, pressure from 0 to %2 atm up; %3</translation>
    </message>
    <message>
        <source>С: %1 шаг/кадр</source>
        <translation>S: %1 steps/frame</translation>
    </message>
    <message>
        <source>Рамка графика PV</source>
        <translation>PV diagram frame</translation>
    </message>
    <message>
        <source>График давление — объём с началом и концом шкалы</source>
        <translation>The pressure–volume diagram with the start and end of its scale</translation>
    </message>
    <message>
        <source>Рамка настроек двигателя</source>
        <translation>Engine settings frame</translation>
    </message>
    <message>
        <source>Скорость симуляции, опережение зажигания, акселератор и «Авто-С» с показаниями настроек</source>
        <translation>Simulation speed, ignition advance, throttle and “Auto-S” with the settings readouts</translation>
    </message>
    <message>
        <source>Рамка кнопок управления</source>
        <translation>Control buttons frame</translation>
    </message>
    <message>
        <source>Поджиг смеси, пауза, шаг, сброс и кнопки окон графиков КПД, диаграммы цикла и журнала циклов</source>
        <translation>Igniting the mixture, pause, step, reset and the buttons of the efficiency charts, cycle diagram and cycle journal windows</translation>
    </message>
    <message>
        <source>Рамка «Авто-С»</source>
        <translation>“Auto-S” frame</translation>
    </message>
    <message>
        <source>Флажок «Авто-С» и показания скорости, опережения и акселератора</source>
        <translation>The “Auto-S” check box and the readouts of the speed, advance and throttle</translation>
    </message>
</context>
<context>
    <name>TWorkspace</name>
    <message>
        <source>&amp;Раскладка</source>
        <translation>La&amp;yout</translation>
    </message>
    <message>
        <source>&amp;Урок</source>
        <translation>&amp;Lesson</translation>
    </message>
    <message>
        <source>Сцена и панели в одном окне</source>
        <translation>The scene and the panels in one window</translation>
    </message>
    <message>
        <source>&amp;Отдельные окна</source>
        <translation>&amp;Separate windows</translation>
    </message>
    <message>
        <source>Каждая панель в своём окне</source>
        <translation>Each panel in a window of its own</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>UserFiles</name>
    <message>
        <source>Ошибка записи</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Ошибка чтения</source>
        <translation>Read error</translation>
    </message>
    <message>
        <source>Сохранено в файл «%1» в папке «%2»</source>
        <translation>Saved to the file “%1” in the folder “%2”</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>превышена квота диска</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>файл превысил допустимый размер</source>
        <translation>the file is larger than allowed</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>такой папки нет</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>это папка, а не файл</source>
        <translation>this is a folder, not a file</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>системная ошибка %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>файл удалён во время записи</source>
        <translation>the file was deleted while being written</translation>
    </message>
    <message>
        <source>файл перемещён или заменён другим</source>
        <translation>the file was moved or replaced by another</translation>
    </message>
    <message>
        <source>это не обычный файл (канал или устройство); выберите файл на диске</source>
        <translation>this is not a regular file (a pipe or a device); choose a file on a disk</translation>
    </message>
    <message>
        <source>в этой папке нельзя создавать файлы</source>
        <translation>files cannot be created in this folder</translation>
    </message>
    <message>
        <source>читающая сторона закрыла файл</source>
        <translation>the reading side closed the file</translation>
    </message>
    <message>
        <source>файл не удалось записать</source>
        <translation>the file could not be written</translation>
    </message>
    <message>
        <source>Не удалось сохранить график в файл «%1»: %2.</source>
        <translation>Could not save the chart to the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось сохранить снимок в файл «%1»: %2.</source>
        <translation>Could not save the snapshot to “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать данные в файл «%1»: %2.</source>
        <translation>Could not record the data to “%1”: %2.</translation>
    </message>
    <message>
        <source>Запись данных в файл «%1» остановлена: %2.</source>
        <translation>Recording to “%1” stopped: %2.</translation>
    </message>
    <message>
        <source>Не удалось сохранить журнал циклов в файл «%1»: %2.</source>
        <translation>Could not save the cycle journal to the file “%1”: %2.</translation>
    </message>
</context>
</TS>
