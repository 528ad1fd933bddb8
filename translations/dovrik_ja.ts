<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>dovrik-render</name>
    <message>
        <source>standard input</source>
        <translation>標準入力</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>%1 を読めません</translation>
    </message>
    <message>
        <source>give the text only once, with --text or --text-file</source>
        <translation>テキストは --text か --text-file で一度だけ指定してください</translation>
    </message>
    <message>
        <source>give the output only once, with --output</source>
        <translation>出力は --output で一度だけ指定してください</translation>
    </message>
    <message>
        <source> or </source>
        <translation> または </translation>
    </message>
    <message>
        <source>the text file %1</source>
        <translation>テキスト ファイル %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 bytes, more text than any image within the size limit can show</source>
        <translation>%1 は %2 バイトを超えています。大きさの上限内のどの画像にも収まらないテキストです</translation>
    </message>
    <message>
        <source>--set needs KEY=VALUE, not %1</source>
        <translation>--set には %1 ではなく KEY=VALUE が必要です</translation>
    </message>
    <message>
        <source>--ppi must be 1 or more</source>
        <translation>--ppi は 1 以上にしてください</translation>
    </message>
    <message>
        <source>unknown format %1 (%2)</source>
        <translation>不明な形式 %1 (%2)</translation>
    </message>
    <message>
        <source>unknown view %1 (%2)</source>
        <translation>不明な表示 %1 (%2)</translation>
    </message>
    <message>
        <source>the text is not valid UTF-8</source>
        <translation>テキストが正しい UTF-8 ではありません</translation>
    </message>
    <message>
        <source>unknown setting %1</source>
        <translation>不明な設定 %1</translation>
    </message>
    <message>
        <source>the settings file %1</source>
        <translation>設定ファイル %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 bytes</source>
        <translation>%1 は %2 バイトを超えています</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>余分な引数 %1</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1</translation>
    </message>
    <message>
        <source>missing value for %1</source>
        <translation>%1 の値がありません</translation>
    </message>
    <message>
        <source>--output needs a file name</source>
        <translation>--output にはファイル名が必要です</translation>
    </message>
    <message>
        <source>--output FILE is required</source>
        <translation>--output FILE が必要です</translation>
    </message>
    <message>
        <source>standard input can be read only once, by --text-file or by --settings</source>
        <translation>標準入力を読めるのは --text-file か --settings のどちらか一度だけです</translation>
    </message>
    <message>
        <source>Try &apos;dovrik-render --help&apos;.
</source>
        <translation>詳しくは &apos;dovrik-render --help&apos; を実行してください。
</translation>
    </message>
    <message>
        <source>cannot write the usage to standard output</source>
        <translation>使い方を標準出力に書けません</translation>
    </message>
    <message>
        <source>cannot write the version to standard output</source>
        <translation>バージョンを標準出力に書けません</translation>
    </message>
    <message>
        <source>cannot write the settings to standard output</source>
        <translation>設定を標準出力に書けません</translation>
    </message>
    <message>
        <source>unknown depth syntax %1 (%2)</source>
        <translation>不明な奥行きの書き方 %1 (%2)</translation>
    </message>
    <message>
        <source>unknown anaglyph colours %1 (%2)</source>
        <translation>不明なアナグリフの色 %1 (%2)</translation>
    </message>
    <message>
        <source>--frame needs a width and a height in even numbers, such as 1920x1080, not %1</source>
        <translation>--frame には %1 ではなく、1920x1080 のような偶数の幅と高さが必要です</translation>
    </message>
    <message>
        <source>unknown packing %1 (%2)</source>
        <translation>不明なパッキング %1 (%2)</translation>
    </message>
    <message>
        <source>--wiggle-ms must be from %1 to %2</source>
        <translation>--wiggle-ms は %1 から %2 にしてください</translation>
    </message>
    <message>
        <source>give --batch only once</source>
        <translation>--batch は一度だけ指定してください</translation>
    </message>
    <message>
        <source>the batch file %1</source>
        <translation>バッチ ファイル %1</translation>
    </message>
    <message>
        <source>--text and --text-file cannot go with --batch, whose lines are the texts</source>
        <translation>--batch では各行がテキストなので、--text や --text-file とは一緒に使えません</translation>
    </message>
    <message>
        <source>standard input can be read only once, by --batch or by --settings</source>
        <translation>標準入力を読めるのは --batch か --settings のどちらか一度だけです</translation>
    </message>
    <message>
        <source>--output - writes one image, and --batch one for each line</source>
        <translation>--output - は画像を一枚書きますが、--batch は行ごとに一枚書きます</translation>
    </message>
    <message>
        <source>with --batch, --output must hold {n}, where each line&apos;s number goes</source>
        <translation>--batch では、--output に各行の番号が入る {n} が必要です</translation>
    </message>
    <message>
        <source>{n} in --output is for --batch</source>
        <translation>--output の {n} は --batch のためのものです</translation>
    </message>
    <message>
        <source>--print-settings and --output - cannot both write to standard output</source>
        <translation>--print-settings と --output - の両方が標準出力に書くことはできません</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>--jobs must be from %1 to %2</source>
        <translation>--jobs は %1 から %2 にしてください</translation>
    </message>
    <message>
        <source>FontName needs a face name without a line break, not %1</source>
        <translation>FontName には %1 ではなく、改行を含まないフォント名が必要です</translation>
    </message>
    <message>
        <source>%1 leads to the file of line %2, which it would replace</source>
        <translation>%1 は %2 行目のファイルを指していて、それを置き換えてしまいます</translation>
    </message>
    <message>
        <source>%1 leads to descriptor %2, which line %3 writes</source>
        <translation>%1 は %3 行目が書き込む記述子 %2 を指しています</translation>
    </message>
    <message>
        <source>--period must be from %1 to %2</source>
        <translation>--period は %1 から %2 にしてください</translation>
    </message>
    <message>
        <source>--pattern needs random or an image file</source>
        <translation>--pattern には random か画像ファイルが必要です</translation>
    </message>
    <message>
        <source>--seed must be a whole number from 0 to %1, not %2</source>
        <translation>--seed は %2 ではなく、0 から %1 までの整数にしてください</translation>
    </message>
    <message>
        <source>--guides must be on or off, not %1</source>
        <translation>--guides は %1 ではなく、on か off にしてください</translation>
    </message>
    <message>
        <source>unknown anaglyph method %1 (%2)</source>
        <translation>不明なアナグリフの方式 %1 (%2)</translation>
    </message>
    <message>
        <source>--frame, --packing and --swap-eyes make the frame view, which --view %1 does not show</source>
        <translation>--frame、--packing と --swap-eyes はフレーム表示にしますが、--view %1 はそれを表示しません</translation>
    </message>
    <message>
        <source>--print-width must be from %1 to %2 millimetres</source>
        <translation>--print-width は %1 から %2 ミリメートルにしてください</translation>
    </message>
    <message>
        <source>warning: at a print width of %1 mm the page&apos;s corresponding points lie %2 mm apart, farther than the eyes (%3 mm): the pair cannot be fused by looking in parallel</source>
        <translation>警告: 印刷の幅 %1 mm ではページの対応する点が %2 mm 離れ、目の間隔 (%3 mm) を超えるため、平行法では見られません</translation>
    </message>
    <message>
        <source>Usage: dovrik-render [--text TEXT | --text-file FILE] [--settings FILE] [--set KEY=VALUE]...
                     [--ppi N] [--view MODE] [--anaglyph COLOURS] [--anaglyph-method METHOD]
                     [--depth SYNTAX]
                     [--frame WxH] [--packing PACKING] [--swap-eyes] [--format FORMAT]
                     [--wiggle-ms MS] [--print-width MM] [--transparent] [--period PIXELS]
                     [--pattern random|FILE] [--seed N]
                     [--guides on|off] [--jobs N] [--print-settings] --output FILE
       dovrik-render --batch FILE [OPTION]... --output NAME{n}.EXT
       dovrik-render --help | --version

Renders TEXT as a side-by-side stereo pair; characters between two &apos;#&apos; float.

  --text TEXT        the text; a newline in TEXT is a line break
  --text-file FILE   read the text from FILE (UTF-8), or from standard input for &apos;-&apos;
  --batch FILE       one image for each line of FILE (UTF-8; &apos;-&apos; for standard input),
                     written to --output with {n} replaced by the line&apos;s number, padded
                     with zeros to the width of the last one; an empty line gives no
                     image; a line that fails is reported and the others are written
  --set KEY=VALUE    one setting, as the settings file holds it; may be repeated:
                     FontColor, FontName, FontSize (points), FontStyle, BGColor, WordWrap,
                     LineSpace, Shift, Margin, MidSpace, RefPattern, RefColor
  --settings FILE    start from a settings file, or from standard input for &apos;-&apos;
                     (its values come before --set)
  --view MODE        parallel (default), cross (panels exchanged for cross-eyed viewing),
                     anaglyph (one red-cyan image), left or right (one eye&apos;s picture),
                     over-under (the left eye&apos;s above the right eye&apos;s), frame (both
                     eyes packed for a 3D screen, see --frame), autostereogram (one
                     picture of dots in which the text floats, for parallel viewing) or
                     autostereogram-cross (the same for cross-eyed viewing); the default
                     comes from --settings
  --anaglyph COLOURS the anaglyph&apos;s colours: red-cyan (default), green-magenta or
                     amber-blue, for glasses of those colours, left eye first; the default
                     comes from --settings
  --anaglyph-method METHOD  how the anaglyph makes its colours: grey (default: each eye&apos;s
                     luminance in its filter&apos;s channels), half-colour (the left eye&apos;s
                     luminance, the right eye&apos;s colours), colour (each eye&apos;s own channels) or
                     dubois (Dubois&apos;s least-squares matrices in linear light, which keep
                     colours and cut ghosting); the default comes from --settings
  --frame WxH        the frame view for a 3D screen or headset: each eye&apos;s picture centred
                     in a W x H frame (even numbers, such as 1920x1080), enlarged by the
                     largest whole factor that fits; an eye larger than the frame is refused
  --packing PACKING  how the frame view packs the two frames: sbs (side by side, 2W x H),
                     sbs-half (each eye squeezed to W/2 x H), ou (over-under, W x 2H) or
                     ou-half (each eye squeezed to W x H/2), or interleaved in one W x H
                     frame: rows (even rows the left eye&apos;s, odd rows the right eye&apos;s),
                     columns, or checkerboard (squares of one pixel); left eye left, on top
                     or even; --frame and --packing default to --settings (1920x1080, sbs)
  --swap-eyes        the frame view with the eyes exchanged, in every packing
  --depth SYNTAX     marker (default: each &apos;#&apos; flips between the page and Shift above it) or
                     levels (also &apos;#1&apos; to &apos;#9&apos; above the page, &apos;#-1&apos; to &apos;#-9&apos; below it, &apos;#0&apos;
                     back on it, &apos;##&apos; a &apos;#&apos;); the default comes from --settings
  --print-settings   write the effective settings to standard output, as a new settings
                     file would hold them; renders only with --output
  --ppi N            pixels per inch for FontSize (default 96)
  --print-width MM   the density PNG and JPEG files say is chosen so that the picture
                     prints MM millimetres wide, 10 to 5000 (default: --ppi, or from
                     --settings); a warning tells when a pair seen in parallel would then
                     print its page&apos;s points farther apart than the eyes (65 mm)
  --format FORMAT    bmp, png, jpeg, jps or pns (a cross-eyed pair as stereo viewers
                     read it, whatever --view says), gif (a wiggle animation of the
                     left and the right eye&apos;s pictures in turn) or mpo (the two eyes&apos;
                     pictures as the JPEG file of a stereo photograph); the default comes
                     from the output&apos;s extension: .png, .jpg or .jpeg, .jps, .pns, .gif,
                     .mpo, anything else is bmp
  --wiggle-ms MS     how long the wiggle animation shows each picture, 20 to 2000
                     milliseconds (default 150, or from --settings)
  --transparent      leave the page transparent in PNG files (PNS too), the text&apos;s
                     antialiasing kept as its coverage, to lay the picture over any
                     background, and in GIF files as their one transparent colour; the
                     other formats keep the page; the anaglyph refuses it
  --period PIXELS    how far apart an autostereogram repeats on the page, 20 to 1000
                     (default 150, or from --settings); a level of depth changes it by
                     twice Shift, as in the pair
  --pattern random|FILE  what an autostereogram is made of: random dots in the font and page
                     colours and the shades between (default), or the picture of an image
                     file, scaled to one period&apos;s width and repeated
  --seed N           where the random dots start, 0 to 4294967295 (default 1); the same
                     settings always give the same picture
  --guides on|off    two dots one period apart above an autostereogram, which fuse into
                     three when the eyes are set right (default on)
  --jobs N           threads to render with, 1 to 256: a batch&apos;s images, or the bands of
                     one large image, side by side; the output is the same for every N
                     (default: the processors this process may run on)
  --output FILE      where to write the image, &apos;-&apos; for standard output (BMP unless
                     --format says otherwise); a file is replaced whole or not at all,
                     a pipe, a device or an open descriptor (/dev/stdout, /dev/fd/3)
                     is written directly, where it stands (after &gt;&gt;, at the end)
  -h, --help         show this text
  --version          show the version

A value may also follow its option after &apos;=&apos;, as in --output=FILE. &apos;--&apos; ends the options;
no arguments may follow it.
</source>
        <translation>Usage: dovrik-render [--text TEXT | --text-file FILE] [--settings FILE] [--set KEY=VALUE]...
                     [--ppi N] [--view MODE] [--anaglyph COLOURS] [--anaglyph-method METHOD]
                     [--depth SYNTAX]
                     [--frame WxH] [--packing PACKING] [--swap-eyes] [--format FORMAT]
                     [--wiggle-ms MS] [--print-width MM] [--transparent] [--period PIXELS]
                     [--pattern random|FILE] [--seed N]
                     [--guides on|off] [--jobs N] [--print-settings] --output FILE
       dovrik-render --batch FILE [OPTION]... --output NAME{n}.EXT
       dovrik-render --help | --version

TEXT をステレオ ペアの画像に描きます。二つの &apos;#&apos; の間の文字が浮いて見えます。

  --text TEXT        テキスト。TEXT の中の改行は行の区切り
  --text-file FILE   テキストを FILE (UTF-8) から、&apos;-&apos; なら標準入力から読む
  --batch FILE       FILE (UTF-8。&apos;-&apos; なら標準入力) の行ごとに画像を一枚描き、--output の
                     {n} を行番号 (最後の行番号の桁数までゼロで埋める) に置き換えた先に書く。
                     空の行は画像にしない。失敗した行は報告し、ほかの行は書く
  --set KEY=VALUE    設定ファイルに書く形の設定一つ。繰り返せる:
                     FontColor, FontName, FontSize (ポイント), FontStyle, BGColor, WordWrap,
                     LineSpace, Shift, Margin, MidSpace, RefPattern, RefColor
  --settings FILE    設定ファイルから、&apos;-&apos; なら標準入力から始める
                     (その値は --set より先に適用)
  --view MODE        parallel (平行法、既定)、cross (交差法のために左右を入れ替える)、
                     anaglyph (赤青の一枚の画像)、left か right (片目の画像)、
                     over-under (左目の画像の下に右目の画像)、frame (3D 画面用に
                     両目を詰めたフレーム、--frame を参照)、autostereogram (文字が浮かんで
                     見える点の一枚の画像、平行法用) または autostereogram-cross (その
                     交差法用)。既定値は --settings から
  --anaglyph COLOURS アナグリフの色: red-cyan (赤とシアン、既定)、green-magenta (緑と
                     マゼンタ) または amber-blue (琥珀と青)。左目が先。既定値は --settings から
  --anaglyph-method METHOD  アナグリフの色の作り方: grey (既定: 各目の輝度をそのフィルターの
                     チャンネルに)、half-colour (左目の輝度と右目の色)、colour (各目のチャンネル
                     そのまま) または dubois (リニアな光で Dubois の最小二乗行列を掛ける。色を
                     保ち、ゴーストを減らす)。既定値は --settings から
  --frame WxH        3D 画面やヘッドセット用のフレーム表示: 片目の画像を W x H のフレーム
                     (1920x1080 のような偶数) の中央に、収まる最大の整数倍に拡大して置く。
                     フレームより大きい片目の画像は受け付けない
  --packing PACKING  フレーム表示で二つのフレームを詰める方法: sbs (左右に並べる、
                     2W x H)、sbs-half (片目を W/2 x H に縮める)、ou (上下に並べる、
                     W x 2H)、ou-half (片目を W x H/2 に縮める)、または一つの W x H の
                     フレームに交互に並べる: rows (偶数行が左目、奇数行が右目)、columns (列)、
                     checkerboard (1 ピクセルの市松)。左目が左、上、または偶数。
                     --frame と --packing の既定値は --settings から (1920x1080、sbs)
  --swap-eyes        フレーム表示で左右の目を入れ替える (どの詰め方でも)
  --depth SYNTAX     marker (既定: &apos;#&apos; ごとにページと Shift 分の高さを切り替える) または
                     levels (&apos;#1&apos;〜&apos;#9&apos; でページの上、&apos;#-1&apos;〜&apos;#-9&apos; で下、&apos;#0&apos; で
                     ページに戻る、&apos;##&apos; は &apos;#&apos; を描く)。既定値は --settings から
  --print-settings   有効な設定を新しい設定ファイルと同じ形で標準出力に書く。
                     描くのは --output があるときだけ
  --ppi N            FontSize に使う 1 インチあたりのピクセル数 (既定 96)
  --print-width MM   PNG と JPEG の密度を、画像が MM ミリメートルの幅に印刷されるように
                     選ぶ。10〜5000 (既定: --ppi、または --settings から)。平行法で見る
                     ペアのページの対応する点が目の間隔 (65 mm) より離れるときは警告する
  --format FORMAT    bmp、png、jpeg、jps か pns (--view にかかわらず、ステレオ ビューアーが
                     読む交差法のペア)、gif (左目と右目の画像を交互に見せるウィグル
                     アニメーション)、または mpo (両目の画像を立体写真の JPEG ファイルに
                     したもの)。既定は出力の拡張子から: .png、.jpg か .jpeg、.jps、
                     .pns、.gif、.mpo、それ以外は bmp
  --wiggle-ms MS     ウィグル アニメーションで各画像を見せる時間。20〜2000 ミリ秒
                     (既定 150、または --settings から)
  --transparent      PNG ファイル (PNS も) のページを透明にする。文字のアンチエイリアスは
                     その覆う割合として残し、どんな背景の上にも重ねられる。GIF ファイルでは
                     一つの透明色にする。ほかの形式はページを残す。アナグリフでは受け付けない
  --period PIXELS    オートステレオグラムがページの上で繰り返す間隔。20〜1000
                     (既定 150、または --settings から)。深さ一段で Shift の二倍変わる
                     (ペアと同じ)
  --pattern random|FILE  オートステレオグラムの材料: 文字とページの色とその間の濃さの
                     ランダムな点 (既定)、または画像ファイルの絵を一周期の幅にして繰り返す
  --seed N           ランダムな点の始まり。0〜4294967295 (既定 1)。同じ設定からは
                     いつも同じ画像になる
  --guides on|off    オートステレオグラムの上に一周期離れた二つの点を置く。目が合うと
                     三つに見える (既定 on)
  --jobs N           描くのに使うスレッドの数。1〜256: バッチの画像や、一枚の大きな画像の
                     帯を並行して描く。出力は N によらず同じ
                     (既定: このプロセスが使えるプロセッサーの数)
  --output FILE      画像を書く先。&apos;-&apos; なら標準出力 (--format がなければ BMP)。
                     ファイルは丸ごと置き換えるか、まったく変えない。
                     パイプ、デバイス、開いている記述子 (/dev/stdout、/dev/fd/3) には
                     その位置に直接書く (&gt;&gt; の後なら末尾に)
  -h, --help         この説明を表示
  --version          バージョンを表示

値は --output=FILE のように &apos;=&apos; の後に続けてもよい。&apos;--&apos; でオプションは終わり、
その後に引数は置けない。
</translation>
    </message>
</context>
<context>
    <name>dovrik::ErrorText</name>
    <message>
        <source>画像の大きさ %1 × %2 ピクセルは小さすぎます</source>
        <translation>画像の大きさ %1 × %2 ピクセルは小さすぎます</translation>
    </message>
    <message>
        <source>画像の大きさ %1 × %2 ピクセルは大きすぎます</source>
        <translation>画像の大きさ %1 × %2 ピクセルは大きすぎます</translation>
    </message>
    <message>
        <source>画像の大きさ %1 × %2 ピクセルを確保するメモリが足りません</source>
        <translation>画像の大きさ %1 × %2 ピクセルを確保するメモリが足りません</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; は正しい整数値ではありません</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation>ファイル %1 を作成できません</translation>
    </message>
    <message>
        <source>ストリームへの書き込みエラー</source>
        <translation>ストリームへの書き込みエラー</translation>
    </message>
    <message>
        <source>%1 names descriptor %2, which is not open</source>
        <translation>%1 は開いていない記述子 %2 を指しています</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>%1 に書き込めません</translation>
    </message>
    <message>
        <source>システム リソースが足りません</source>
        <translation>システム リソースが足りません</translation>
    </message>
    <message>
        <source>予期しないエラー</source>
        <translation>予期しないエラー</translation>
    </message>
    <message>
        <source>片目の画像 %1 × %2 ピクセルはフレーム %3 × %4 ピクセルに収まりません</source>
        <translation>片目の画像 %1 × %2 ピクセルはフレーム %3 × %4 ピクセルに収まりません</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>片目の画像 %1 × %2 ピクセルは %3 の上限 %4 × %5 ピクセルを超えます</source>
        <translation>片目の画像 %1 × %2 ピクセルは %3 の上限 %4 × %5 ピクセルを超えます</translation>
    </message>
    <message>
        <source>画像の大きさ %1 × %2 ピクセルは %3 の上限 %4 × %5 ピクセルを超えます</source>
        <translation>画像の大きさ %1 × %2 ピクセルは %3 の上限 %4 × %5 ピクセルを超えます</translation>
    </message>
    <message>
        <source>模様の画像ファイル %1 を読み込めません</source>
        <translation>模様の画像ファイル %1 を読み込めません</translation>
    </message>
    <message>
        <source>読み込める画像ではありません</source>
        <translation>読み込める画像ではありません</translation>
    </message>
    <message>
        <source>アナグリフは両目の色を混ぜるため、透明な背景にできません</source>
        <translation>アナグリフは両目の色を混ぜるため、透明な背景にできません</translation>
    </message>
</context>
</TS>
