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
    <name>dovrik::DesktopOptions</name>
    <message>
        <source>Usage: dovrik [--settings FILE] [--lang ja|en] [Qt options]

Dovrik のウィンドウを開きます。数行のテキストを入力し、浮かせる部分を &apos;#&apos; で囲んで、
左右に並んだステレオ ペアを BMP ファイルに保存します。

  --settings FILE   設定をいつもの場所ではなく FILE に保存する。いつもの場所は、
                    ビルド フォルダーから実行するコピーや自分のフォルダーにコピーした
                    ものではプログラムの隣の dovrik.ini、インストールしたコピーでは
                    $XDG_CONFIG_HOME/dovrik/dovrik.ini (~/.config/dovrik/dovrik.ini)
  --lang ja|en      言語の設定にかかわらず、この実行では日本語か英語で表示する
  -h, --help        この説明を表示
  --version         バージョンを表示

-style NAME や -platform NAME などの Qt のオプションも使えます。
</source>
        <translation>Usage: dovrik [--settings FILE] [--lang ja|en] [Qt options]

Shows the Dovrik window: type a few lines, put &apos;#&apos; around what should float, and save the
side-by-side stereo pair as a BMP file.

  --settings FILE   keep the settings in FILE instead of the usual place: dovrik.ini beside
                    the program for a copy run from its build folder or copied to a folder of
                    yours; for an installed copy $XDG_CONFIG_HOME/dovrik/dovrik.ini
                    (~/.config/dovrik/dovrik.ini)
  --lang ja|en      speak Japanese or English in this run, whatever the language settings
  -h, --help        show this text
  --version         show the version

Qt&apos;s options, such as -style NAME and -platform NAME, are taken as well.
</translation>
    </message>
    <message>
        <source>不明なオプション &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>不明なオプション: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; の後に値がありません.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; の後に値は置けません.</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>余分な引数 &apos;%1&apos;.</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>設定ファイルの名前が空です.</source>
        <translation>The settings file name is empty.</translation>
    </message>
    <message>
        <source>不明な言語 &apos;%1&apos; (ja, en).</source>
        <translation>Unknown language &apos;%1&apos; (ja, en).</translation>
    </message>
</context>
<context>
    <name>dovrik::ErrorText</name>
    <message>
        <source>画像の大きさ %1 × %2 ピクセルは小さすぎます</source>
        <translation>The image size %1 × %2 pixels is too small</translation>
    </message>
    <message>
        <source>画像の大きさ %1 × %2 ピクセルは大きすぎます</source>
        <translation>The image size %1 × %2 pixels is too large</translation>
    </message>
    <message>
        <source>画像の大きさ %1 × %2 ピクセルを確保するメモリが足りません</source>
        <translation>Not enough memory for an image of %1 × %2 pixels</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>ストリームへの書き込みエラー</source>
        <translation>Stream write error</translation>
    </message>
    <message>
        <source>%1 names descriptor %2, which is not open</source>
        <translation>%1 names descriptor %2, which is not open</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>システム リソースが足りません</source>
        <translation>Not enough system resources</translation>
    </message>
    <message>
        <source>予期しないエラー</source>
        <translation>Unexpected error</translation>
    </message>
    <message>
        <source>片目の画像 %1 × %2 ピクセルはフレーム %3 × %4 ピクセルに収まりません</source>
        <translation>One eye&apos;s picture of %1 × %2 pixels does not fit in a frame of %3 × %4 pixels</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>片目の画像 %1 × %2 ピクセルは %3 の上限 %4 × %5 ピクセルを超えます</source>
        <translation>One eye&apos;s picture of %1 × %2 pixels exceeds %3&apos;s limit of %4 × %5 pixels</translation>
    </message>
    <message>
        <source>画像の大きさ %1 × %2 ピクセルは %3 の上限 %4 × %5 ピクセルを超えます</source>
        <translation>The image size %1 × %2 pixels exceeds %3&apos;s limit of %4 × %5 pixels</translation>
    </message>
    <message>
        <source>模様の画像ファイル %1 を読み込めません</source>
        <translation>Cannot read the pattern image file %1</translation>
    </message>
    <message>
        <source>読み込める画像ではありません</source>
        <translation>It is not an image that can be read</translation>
    </message>
    <message>
        <source>アナグリフは両目の色を混ぜるため、透明な背景にできません</source>
        <translation>An anaglyph mixes the eyes&apos; colours and cannot have a transparent page</translation>
    </message>
</context>
<context>
    <name>dovrik::ExportTarget</name>
    <message>
        <source>PNG 画像</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>JPEG 画像</source>
        <translation>JPEG image</translation>
    </message>
    <message>
        <source>ビットマップ</source>
        <translation>Bitmap</translation>
    </message>
    <message>
        <source>JPS ステレオ画像</source>
        <translation>JPS stereo image</translation>
    </message>
    <message>
        <source>PNS ステレオ画像</source>
        <translation>PNS stereo image</translation>
    </message>
    <message>
        <source>ウィグル GIF アニメーション</source>
        <translation>Wiggle GIF animation</translation>
    </message>
    <message>
        <source>MPO ステレオ画像</source>
        <translation>MPO stereo image</translation>
    </message>
</context>
<context>
    <name>dovrik::FontPicker</name>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>栗色</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>オリーブ</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>紺</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>緑青</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>銀色</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黄緑</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>黄</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>青</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>赤紫</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>水色</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>欧文</source>
        <translation>Western</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>ハングル</source>
        <translation>Hangul</translation>
    </message>
    <message>
        <source>簡体中国語</source>
        <translation>Chinese Simplified</translation>
    </message>
    <message>
        <source>繁体中国語</source>
        <translation>Chinese Traditional</translation>
    </message>
    <message>
        <source>ギリシャ語</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>トルコ語</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>ベトナム語</source>
        <translation>Vietnamese</translation>
    </message>
    <message>
        <source>ヘブライ語</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <source>アラビア語</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>バルト言語</source>
        <translation>Baltic</translation>
    </message>
    <message>
        <source>キリル</source>
        <translation>Cyrillic</translation>
    </message>
    <message>
        <source>タイ語</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>中欧</source>
        <translation>Central European</translation>
    </message>
    <message>
        <source>シンボル</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>OEM</source>
        <translation>OEM/DOS</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>太字</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>太字 斜体</source>
        <translation>Bold Italic</translation>
    </message>
    <message>
        <source>既定</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>その他 (%1)</source>
        <translation>Other (%1)</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>フォント名(&amp;F):</source>
        <translation>&amp;Font:</translation>
    </message>
    <message>
        <source>スタイル(&amp;Y):</source>
        <translation>Font st&amp;yle:</translation>
    </message>
    <message>
        <source>サイズ(&amp;S):</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source>効果</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>取り消し線(&amp;K)</source>
        <translation>Stri&amp;keout</translation>
    </message>
    <message>
        <source>下線(&amp;U)</source>
        <translation>&amp;Underline</translation>
    </message>
    <message>
        <source>色(&amp;C):</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>サンプル</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>文字セット(&amp;R):</source>
        <translation>Sc&amp;ript:</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>Custom</translation>
    </message>
</context>
<context>
    <name>dovrik::ImageWrites</name>
    <message>
        <source>画像を書き出しています…</source>
        <translation>Writing the image…</translation>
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
        <translation>Page</translation>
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
        <translation>Show stripes</translation>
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
    <message>
        <source>奥行きの段階</source>
        <translation>Depth levels</translation>
    </message>
    <message>
        <source>左目</source>
        <translation>Left eye</translation>
    </message>
    <message>
        <source>右目</source>
        <translation>Right eye</translation>
    </message>
    <message>
        <source>上下</source>
        <translation>Over-under</translation>
    </message>
    <message>
        <source>その他の表示</source>
        <translation>Other views</translation>
    </message>
    <message>
        <source>赤とシアン</source>
        <translation>Red and cyan</translation>
    </message>
    <message>
        <source>緑とマゼンタ</source>
        <translation>Green and magenta</translation>
    </message>
    <message>
        <source>琥珀と青</source>
        <translation>Amber and blue</translation>
    </message>
    <message>
        <source>アナグリフの色</source>
        <translation>Anaglyph colors</translation>
    </message>
    <message>
        <source>サイドバイサイド</source>
        <translation>side by side</translation>
    </message>
    <message>
        <source>サイドバイサイド (ハーフ)</source>
        <translation>side by side, half</translation>
    </message>
    <message>
        <source>トップアンドボトム</source>
        <translation>top and bottom</translation>
    </message>
    <message>
        <source>トップアンドボトム (ハーフ)</source>
        <translation>top and bottom, half</translation>
    </message>
    <message>
        <source>3D画面用フレーム</source>
        <translation>Frames for 3D screens</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>実寸</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>ウィンドウに合わせる</source>
        <translation>Fit in the window</translation>
    </message>
    <message>
        <source>%1 × %2 ピクセル、%3、%4%</source>
        <translation>%1 × %2 pixels, %3, %4%</translation>
    </message>
    <message>
        <source>テキストを開く…</source>
        <translation>Open text…</translation>
    </message>
    <message>
        <source>テキストを保存…</source>
        <translation>Save text…</translation>
    </message>
    <message>
        <source>文字がすべて紙面の高さにあるため、オートステレオグラムには何も見えません。浮かせる文字の前に #1 から #9 を置いてください。</source>
        <translation>All the text lies on the page, so the autostereogram shows nothing: put #1 to #9 before the characters to raise.</translation>
    </message>
    <message>
        <source>文字がすべて紙面の高さにあるため、オートステレオグラムには何も見えません。浮かせる文字を # で囲んでください。</source>
        <translation>All the text lies on the page, so the autostereogram shows nothing: put the characters to raise between # marks.</translation>
    </message>
    <message>
        <source>オートステレオグラム (平行法)</source>
        <translation>Autostereogram (parallel)</translation>
    </message>
    <message>
        <source>オートステレオグラム (交差法)</source>
        <translation>Autostereogram (cross-eyed)</translation>
    </message>
    <message>
        <source>オートステレオグラムの設定</source>
        <translation>Autostereogram settings</translation>
    </message>
    <message>
        <source>間隔</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>%1 ピクセル</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>ランダムな点</source>
        <translation>Random dots</translation>
    </message>
    <message>
        <source>模様の画像…</source>
        <translation>Pattern image…</translation>
    </message>
    <message>
        <source>別の点にする</source>
        <translation>Other dots</translation>
    </message>
    <message>
        <source>ガイドの点</source>
        <translation>Guide dots</translation>
    </message>
    <message>
        <source>グレー</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>ハーフカラー</source>
        <translation>Half color</translation>
    </message>
    <message>
        <source>カラー</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>デュボア法</source>
        <translation>Dubois</translation>
    </message>
    <message>
        <source>アナグリフの方式</source>
        <translation>Anaglyph method</translation>
    </message>
    <message>
        <source>%1 (%2、%3)</source>
        <translation>%1 (%2, %3)</translation>
    </message>
    <message>
        <source>行インターリーブ</source>
        <translation>row interleaved</translation>
    </message>
    <message>
        <source>列インターリーブ</source>
        <translation>column interleaved</translation>
    </message>
    <message>
        <source>チェッカーボード</source>
        <translation>checkerboard</translation>
    </message>
    <message>
        <source>左右の目を入れ替える</source>
        <translation>Swap eyes</translation>
    </message>
    <message>
        <source>印刷の幅</source>
        <translation>Print width</translation>
    </message>
    <message>
        <source>画面の密度</source>
        <translation>Screen density</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>印刷の幅 %1 mm では紙面の対応する点が %2 mm 離れ、目の間隔 (%3 mm) を超えるため、平行法では見られません。</source>
        <translation>At a print width of %1 mm the page&apos;s corresponding points lie %2 mm apart, farther than the eyes (%3 mm): the pair cannot be fused by looking in parallel.</translation>
    </message>
    <message>
        <source>透明な背景</source>
        <translation>Transparent page</translation>
    </message>
</context>
<context>
    <name>dovrik::TextFiles</name>
    <message>
        <source>テキスト ファイル %1 を読み込めません</source>
        <translation>Cannot read the text file %1</translation>
    </message>
    <message>
        <source>64 MiB を超えるファイルです</source>
        <translation>The file is larger than 64 MiB</translation>
    </message>
    <message>
        <source>文字 %1 はコード ページ 932 にないため、%2 を保存しませんでした</source>
        <translation>%2 was not saved: the character %1 has no code in code page 932</translation>
    </message>
    <message>
        <source>%1 は UTF-8、BOM 付きの UTF-16、コード ページ 932 のいずれのテキストでもありません</source>
        <translation>%1 is not text in UTF-8, in UTF-16 with a byte-order mark or in code page 932</translation>
    </message>
</context>
<context>
    <name>dovrik::UserDialogs</name>
    <message>
        <source>BMP ファイル (*.bmp)</source>
        <translation>BMP files (*.bmp)</translation>
    </message>
    <message>
        <source>すべてのファイル (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>%1 は既に存在します。
置き換えますか？</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>テキストを保存</source>
        <translation>Save text</translation>
    </message>
    <message>
        <source>テキストを開く</source>
        <translation>Open text</translation>
    </message>
    <message>
        <source>テキスト (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>模様の画像を開く</source>
        <translation>Open pattern image</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.bmp *.gif)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp *.gif)</translation>
    </message>
</context>
</TS>
