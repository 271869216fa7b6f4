#!/usr/bin/env python3
# Finds scripted shots that win level 1 of our pack through the whole chain
# (cover, map, start dialog, loading, board) for tests/e2e/map_run_test.cpp.
# It plays greedily: before each shot it runs the program up to that frame,
# reads the board and the two ready balls from a screenshot, and aims at the
# group whose pop takes the most balls off (swapping the balls when the next
# one does better). Run it again if the game's use of the random source or its
# timings change:  python3 tools/find_level1_shots.py build/bubble
import math, os, shutil, struct, subprocess, sys, tempfile, zlib

B = sys.argv[1] if len(sys.argv) > 1 else 'build/bubble'
W = tempfile.mkdtemp()

def load(fn):
    d=open(fn,'rb').read(); p=8; idat=b''
    while p<len(d):
        n,=struct.unpack('>I',d[p:p+4]); t=d[p+4:p+8]; c=d[p+8:p+8+n]; p+=12+n
        if t==b'IHDR': w,h,bd,ct=struct.unpack('>IIBB',c[:10])
        elif t==b'IDAT': idat+=c
    bpp={6:4,2:3}[ct]; raw=zlib.decompress(idat); st=w*bpp; rows=[]; prev=bytearray(st); i=0
    for y in range(h):
        f=raw[i]; line=bytearray(raw[i+1:i+1+st]); i+=1+st
        for x in range(st):
            a=line[x-bpp] if x>=bpp else 0; b=prev[x]; cc=prev[x-bpp] if x>=bpp else 0
            if f==1: line[x]=(line[x]+a)&255
            elif f==2: line[x]=(line[x]+b)&255
            elif f==3: line[x]=(line[x]+(a+b)//2)&255
            elif f==4:
                pp=a+b-cc; pa,pb,pc=abs(pp-a),abs(pp-b),abs(pp-cc)
                pr=a if pa<=pb and pa<=pc else (b if pb<=pc else cc)
                line[x]=(line[x]+pr)&255
        rows.append(bytes(line)); prev=line
    return w,h,bpp,rows
def px(img,x,y):
    w,h,bpp,rows=img; r=rows[y]; return tuple(r[x*bpp:x*bpp+3])
base=['60 down 0 240 110','61 up 0 240 110','200 down 0 189 24','201 up 0 189 24','250 down 0 240 207','251 up 0 240 207',
      '890 down 0 240 600','892 up 0 240 600']
def run(lines, frames, shot):
    open(W+'/din.txt','w').write('\n'.join(lines)+'\n')
    shutil.rmtree(W+'/dd',ignore_errors=True); os.mkdir(W+'/dd')
    subprocess.run([B,'--headless','--frames',str(frames),'--seed','1','--clock','1800000000','--data-dir',W+'/dd',
        '--input',W+'/din.txt','--log',W+'/dlog.txt','--screenshot','%d:%s/dshot.png'%(shot,W)],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL)
    return open(W+'/dlog.txt').read(), load(W+'/dshot.png')
def cls(p):
    r,g,b=p
    if r>150 and g>130 and b<110: return 'Y'
    if g>r+30 and g>b+20: return 'G'
    if b>r+110 and b>g+50: return 'B'
    if r>g+40 and b>g+40: return 'P'
    if r>150 and g<90 and b<90: return 'R'
    return None
def cells():
    for r in range(9):
        y=103+38*r
        xs=[22+44*i for i in range(11)] if r%2==0 else [44+44*j for j in range(10)]
        for i,x in enumerate(xs): yield (r,i,x,y)
def grid(im):
    g={}
    for r,i,x,y in cells():
        c=cls(px(im,x-13,y))
        if c: g[(r,i)]=(c,x,y)
    return g
def nb(r,i):
    if r%2==0: l=[(r,i-1),(r,i+1),(r-1,i-1),(r-1,i),(r+1,i-1),(r+1,i)]
    else: l=[(r,i-1),(r,i+1),(r-1,i),(r-1,i+1),(r+1,i),(r+1,i+1)]
    return l
def group(g,k):
    c=g[k][0]; seen={k}; st=[k]
    while st:
        a=st.pop()
        for n in nb(*a):
            if n in g and n not in seen and g[n][0]==c: seen.add(n); st.append(n)
    return seen
def removed(g,gr):
    rest={k:v for k,v in g.items() if k not in gr}
    held=set(k for k in rest if k[0]==0); st=list(held)
    while st:
        a=st.pop()
        for n in nb(*a):
            if n in rest and n not in held: held.add(n); st.append(n)
    return len(g)-len(held)
def firsthit(g,ang):
    dx,dy=math.cos(ang),-math.sin(ang); ox,oy=240,550; best=None
    for k,(c,x,y) in g.items():
        t=(x-ox)*dx+(y-oy)*dy
        if t<0: continue
        d=abs((x-ox)*dy-(y-oy)*dx)
        if d<40:
            tt=t-math.sqrt(40*40-d*d)
            if best is None or tt<best[0]: best=(tt,k)
    if best is None: return None
    t=best[0]; hx=ox+dx*t
    if hx<20 or hx>460: return None
    return best[1]
def score(g,col,ang):
    k=firsthit(g,ang)
    if k is None: return -1,None
    if g[k][0]==col:
        gr=group(g,k)
        if len(gr)>=2: return removed(g,gr)+1, k
        return 0.5, k
    return 0.1*k[0]/14.0, k
def choose(g,L,N):
    best=(-2,None,None,False)
    for n in range(1,180):
        ang=math.radians(10+n*160/180.)
        for col,sw in ((L,False),(N,True)):
            if col is None: continue
            s,k=score(g,col,ang)
            if sw: s-=0.05
            if s>best[0]: best=(s,ang,k,sw)
    return best
lines=list(base); F=960
for step in range(45):
    log,im=run(lines,F+1,F)
    if 'finish = ' in log: print('WON', step, file=sys.stderr); break
    if 'gameover!' in log: print('LOST', step, file=sys.stderr); break
    g=grid(im); L=cls(px(im,227,550)); N=cls(px(im,277,612))
    s,ang,k,sw=choose(g,L,N)
    print(step,F,'balls',len(g),'L',L,'N',N,'score',s,'target',k,'swap',sw, file=sys.stderr)
    if ang is None: print('no move', file=sys.stderr); break
    f=F
    if sw:
        lines+=['%d down 0 242 204'%f,'%d up 0 242 204'%(f+1)]; f+=12
    ax=240+250*math.cos(ang); ay=250+250*math.sin(ang)
    lines+=['%d down 0 %.1f %.1f'%(f,ax,ay),'%d move 0 %.1f %.1f'%(f+2,ax,ay+1),'%d up 0 %.1f %.1f'%(f+4,ax,ay+1)]
    F=f+80
print('\n'.join(lines))
shutil.rmtree(W, ignore_errors=True)
