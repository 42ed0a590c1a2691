<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>QMenuBar</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Симуляция</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>TGraphForm</name>
    <message>
        <source>%1 → %2 %</source>
        <translation>%1 → %2 %</translation>
    </message>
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
</context>
<context>
    <name>TLanguageMenu</name>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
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
        <source>Открытие дросселя: %1 %</source>
        <translation>Throttle opening: %1 %</translation>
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
        <translation>T</translation>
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
        <source>Поджечь смесь</source>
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
        <source>Автоматическая скорость</source>
        <translation>Automatic speed</translation>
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
</TS>
