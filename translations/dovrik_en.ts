<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <comment>All other platforms</comment>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>dovrik::MainWindow</name>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>表示:</source>
        <translation>Display:</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>改行サイズ:</source>
        <translation>Wrap width:</translation>
    </message>
    <message>
        <source>行間スペース:</source>
        <translation>Line space:</translation>
    </message>
    <message>
        <source>シフトサイズ:</source>
        <translation>Shift:</translation>
    </message>
    <message>
        <source>マージン:</source>
        <translation>Margin:</translation>
    </message>
    <message>
        <source>中央スペース:</source>
        <translation>Middle gap:</translation>
    </message>
    <message>
        <source>参照用模様を表示</source>
        <translation>Show reference pattern</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>dovrik::PreviewWindow</name>
    <message>
        <source>平行法</source>
        <translation>Parallel</translation>
    </message>
    <message>
        <source>交差法</source>
        <translation>Cross-eyed</translation>
    </message>
    <message>
        <source>アナグリフ</source>
        <translation>Anaglyph</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>画像をコピー</source>
        <translation>Copy image</translation>
    </message>
    <message>
        <source>書き出し…</source>
        <translation>Export…</translation>
    </message>
</context>
</TS>
